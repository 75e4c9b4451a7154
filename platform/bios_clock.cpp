#include "platform/bios_clock.h"

#include "platform/heap.h"

#include "platform/backend.h"

namespace pc {

uint64_t BiosClock::milliseconds() const {
  if (virtual_) return virtualMs_;
  if (!started_) return 0;
  return backend_.monotonicMs() - startMs_;
}

uint32_t BiosClock::ticks() const {
  // The BIOS counter is 32 bits wide and wraps like it.
  return static_cast<uint32_t>(milliseconds() * kTicksPerTenSeconds / 10000);
}

void BiosClock::useVirtualTime(bool on) {
  // The time goes on from where it was, whichever clock takes over.
  const uint64_t now = started_ || virtual_ ? milliseconds() : 0;
  if (on) {
    virtualMs_ = now;
  } else {
    startMs_ = backend_.monotonicMs() - now;
    started_ = true;
  }
  virtual_ = on;
}

void BiosClock::advance(uint64_t ms) {
  if (virtual_) virtualMs_ += ms;
}

void BiosClock::delay(uint32_t ms) {
  if (beforeDelay_) beforeDelay_();
  if (virtual_) {
    virtualMs_ += ms;
    return;
  }
  const heap::MachineAllocationScope machineOwned;
  backend_.waitMs(ms);
}

}  // namespace pc
