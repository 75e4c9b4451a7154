#include "uibase/input_wait.h"

#include "platform/machine.h"

namespace rqm {
namespace {

// Tick n starts at the first millisecond m with m * 182 / 10000 >= n.
uint64_t tickStartMs(uint64_t tick) {
  const uint64_t ticksPer10s = pc::BiosClock::kTicksPerTenSeconds;
  return (tick * 10000 + ticksPer10s - 1) / ticksPer10s;
}

}  // namespace

uint32_t msUntilNextTick(uint64_t ms) {
  const uint64_t tick = ms * pc::BiosClock::kTicksPerTenSeconds / 10000;
  return static_cast<uint32_t>(tickStartMs(tick + 1) - ms);
}

void waitForInput() {
  pc::Machine& m = pc::machine();
  m.service(msUntilNextTick(m.clock().milliseconds()));
}

}  // namespace rqm
