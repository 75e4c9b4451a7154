/*
 * Makes a tone by switching the speaker on, waiting on the machine's clock and switching it off.
 */
#include "support/beep.h"

#include "platform/machine.h"

namespace nuvra {

void beep(uint32_t hz, uint32_t ms) {
  pc::Machine& machine = pc::machine();
  machine.speaker().on(hz);
  machine.clock().delay(ms);
  machine.speaker().off();
}

void errorBeep() {
  beep(kErrorBeepHz, kErrorBeepMs);
}

}  // namespace nuvra
