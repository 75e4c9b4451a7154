// startMachine of the web build: the page is the machine's window.
#include <memory>

#include "platform/heap.h"
#include "platform/machine.h"
#include "platform/web_backend.h"

namespace pc {

Machine& startMachine() {
  stopMachine();
  const heap::MachineAllocationScope machineOwned;
  Machine& m = installMachine(std::make_unique<WebBackend>(), nullptr);
  // A page starts no programs: the reader does not ask to, and tells the
  // book each could not be started.
  m.refuseRuns = true;
  return m;
}

WebBackend* webBackend() {
  return dynamic_cast<WebBackend*>(&machine().backend());
}

}  // namespace pc
