/*
 * Hands the tone's frequency to the page, zero meaning silence.
 */
#include "platform/web_speaker.h"

#include "platform/web_host.h"

namespace pc {

void WebSpeaker::on(uint32_t hz) {
  nuvra_host_tone(hz);
}

void WebSpeaker::off() {
  nuvra_host_tone(0);
}

}  // namespace pc
