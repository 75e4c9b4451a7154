// startMachine lives apart from the rest of the machine so that programs
// which only ever start a headless one (the book tool) do not link SDL2.
#include <memory>

#include "platform/headless_backend.h"
#include "platform/heap.h"
#include "platform/machine.h"
#include "platform/sdl_backend.h"

namespace pc {

// The machine and its back end are the emulated hardware, not the program:
// made, grown and freed outside the program's far heap.
Machine& startMachine() {
  stopMachine();  // one SDL at a time
  const heap::MachineAllocationScope machineOwned;
  auto sdl = std::make_unique<SdlBackend>();
  if (sdl->started() && sdl->hasDisplay()) return installMachine(std::move(sdl), nullptr);
  sdl.reset();
  // No display: the same machine without a window, on real time.
  auto backend = std::make_unique<HeadlessBackend>();
  HeadlessBackend* headless = backend.get();
  return installMachine(std::move(backend), headless);
}

}  // namespace pc
