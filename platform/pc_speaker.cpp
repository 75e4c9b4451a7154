#include "platform/pc_speaker.h"

#include "platform/backend.h"
#include "platform/bios_clock.h"
#include "platform/heap.h"

namespace pc {

void PcSpeaker::on(uint32_t hz) {
  if (hz == 0) {
    off();
    return;
  }
  if (hz == hz_) return;
  close();
  hz_ = hz;
  backend_.toneOn(hz);
}

void PcSpeaker::off() {
  if (hz_ == 0) return;
  close();
  hz_ = 0;
  backend_.toneOff();
}

void PcSpeaker::close() {
  const uint64_t now = clock_.milliseconds();
  const uint64_t duration = now >= sinceMs_ ? now - sinceMs_ : 0;
  // Silence is logged only between sounds: the quiet before the first tone
  // and empty gaps tell nothing.
  const bool silence = hz_ == 0;
  if (!silence || (duration > 0 && !log_.empty())) {
    // The log is the machine's record, not memory of the program's far heap.
    const heap::MachineAllocationScope machineOwned;
    log_.push_back({hz_, sinceMs_, duration});
  }
  sinceMs_ = now;
}

}  // namespace pc
