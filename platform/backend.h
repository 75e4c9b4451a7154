#pragma once

#include <chrono>
#include <cstdint>
#include <thread>

namespace pc {

class Machine;

// What differs between a real window and the headless machine: showing a
// frame, bringing in host input, sounding a tone and reading the clock.
// Everything else of the machine is shared.
class Backend {
 public:
  virtual ~Backend() = default;

  // True when a person can see what is presented (a real window system).
  virtual bool hasDisplay() const = 0;
  // Milliseconds of a monotonic clock.
  virtual uint64_t monotonicMs() const = 0;
  // Shows the screen through the palette; called only when something changed.
  // `visible` is false in text modes (no graphics to show).
  virtual void present(const Machine& machine, bool visible) = 0;
  // Moves host input into the keyboard controller and the mouse driver,
  // waiting at most maxWaitMs for some to arrive.
  virtual void pumpInput(Machine& machine, uint32_t maxWaitMs) = 0;
  // Blocks for ms milliseconds of real time while keeping the window alive.
  // Host input that arrives meanwhile is held back for the next pumpInput, so
  // the program's handlers are only ever called from Machine::service.
  virtual void waitMs(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
  virtual void toneOn(uint32_t hz) = 0;
  virtual void toneOff() = 0;
};

}  // namespace pc
