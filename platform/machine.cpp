#include "platform/machine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/headless_backend.h"
#include "platform/heap.h"
#include "platform/platform_state.h"

namespace pc {
namespace {

constinit PlatformState g_state;

}  // namespace

PlatformState& platformState() {
  return g_state;
}

void PlatformState::reset() {
  stopMachine();
  stopTranslation();
  dosVersion.store(kDefaultDosVersion);
  filesChanged = nullptr;
}

Machine& installMachine(std::unique_ptr<Backend> backend, HeadlessBackend* headless) {
  g_state.machine.reset();
  g_state.headless = headless;
  g_state.machine = std::make_unique<Machine>(std::move(backend));
  return *g_state.machine;
}

Machine::Machine(std::unique_ptr<Backend> backend)
    : backend_(std::move(backend)),
      clock_(*backend_),
      keyboard_(vectors_),
      mouse_(vectors_, clock_),
      speaker_(*backend_, clock_) {
  // Referring to the heap here keeps heap.cpp, and with it the program's
  // counted operator new, in every program that links the machine.
  static_cast<void>(heap::budget());
  clock_.useVirtualTime(false);
  // A wait (a button shown pressed, "delay", "sound") blocks the program: the
  // screen must show what was drawn before it.
  clock_.setBeforeDelay([this] { presentIfChanged(); });
  applyDisplayCombination();
  mouse_.install();
}

Machine::~Machine() {
  if (speaker_.isOn()) speaker_.off();
}

void Machine::applyDisplayCombination() {
  DisplayCombination c;
  c.active = backend_->hasDisplay() ? kDisplayVgaColor : kDisplayNone;
  c.alternate = kDisplayNone;
  video_.setDisplayCombination(c);
}

void Machine::presentIfChanged() {
  const heap::MachineAllocationScope machineOwned;
  const bool visible = video_.isGraphicsMode();
  const ScreenMemory& screen = video_.screen();
  const size_t bytes = ScreenMemory::kWidth * ScreenMemory::kHeight;
  bool changed = visible != presentedVisible_ || presented_.size() != bytes;
  // In a text mode nothing of the screen shows, so only the switch counts.
  if (!changed && visible) {
    changed = presentedPaletteVersion_ != video_.paletteVersion() ||
              std::memcmp(presented_.data(), screen.data(), bytes) != 0;
  }
  if (!changed) return;
  presented_.assign(screen.data(), screen.data() + bytes);
  presentedPaletteVersion_ = video_.paletteVersion();
  presentedVisible_ = visible;
  backend_->present(*this, visible);
}

void Machine::service(uint32_t maxWaitMs) {
  presentIfChanged();
  const heap::MachineAllocationScope machineOwned;
  backend_->pumpInput(*this, maxWaitMs);
}

Machine& machine() {
  if (!g_state.machine) {
    // A device reached before startMachine would run on a machine nobody
    // chose: a window where the tool wanted none, or the reverse.
    std::fputs("nuvra: the emulated machine is used before it was started\n", stderr);
    std::abort();
  }
  return *g_state.machine;
}

Machine& startHeadlessMachine() {
  const heap::MachineAllocationScope machineOwned;
  auto backend = std::make_unique<HeadlessBackend>();
  HeadlessBackend* headless = backend.get();
  Machine& m = installMachine(std::move(backend), headless);
  m.clock().startVirtualTime();
  return m;
}

HeadlessBackend* headlessBackend() {
  return g_state.machine ? g_state.headless : nullptr;
}

void stopMachine() {
  const heap::MachineAllocationScope machineOwned;
  g_state.machine.reset();
  g_state.headless = nullptr;
}

}  // namespace pc
