#pragma once

#include <cstdint>

namespace rqm {

// For an event loop whose queue is empty: lets the machine take host input,
// waiting until the next input or the next clock tick, whichever comes first.
// Returns at once when a tick is already due, so idle work still runs on
// every tick.
void waitForInput();

// Milliseconds from the clock's time ms to its next tick (1..55).
uint32_t msUntilNextTick(uint64_t ms);

}  // namespace rqm
