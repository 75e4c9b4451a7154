#include "platform/headless_backend.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/heap.h"
#include "platform/machine.h"

namespace pc {
namespace {

constexpr size_t kFramePixels = ScreenMemory::kWidth * ScreenMemory::kHeight;

}  // namespace

uint64_t HeadlessBackend::monotonicMs() const {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void HeadlessBackend::present(const Machine& machine, bool visible) {
  presentedBy_ = &machine;
  if (visible) colours_ = converter_.lookup(machine.video());
  visible_ = visible;
  frameStale_ = true;
  ++presents_;
  if (onPresent) onPresent();
}

const std::vector<Rgb>& HeadlessBackend::frame() const {
  if (!frameStale_) return frame_;
  frameStale_ = false;
  const heap::MachineAllocationScope machineOwned;
  frame_.assign(kFramePixels, Rgb{});
  if (!visible_ || presentedBy_ == nullptr) return frame_;
  const std::vector<uint8_t>& pixels = presentedBy_->presentedScreen();
  for (size_t i = 0; i < kFramePixels && i < pixels.size(); ++i) {
    const uint32_t c = colours_[pixels[i] & 0x0F];
    frame_[i] =
        Rgb{static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)};
  }
  return frame_;
}

void HeadlessBackend::inject(const InjectedInput& input) {
  const heap::MachineAllocationScope machineOwned;  // the host's input, not the program's
  pending_.push_back(input);
}

void HeadlessBackend::injectKey(uint16_t keyWord, uint8_t shift, uint64_t atMs) {
  InjectedInput in;
  in.kind = InjectedInput::Kind::Key;
  in.keyWord = keyWord;
  in.shift = shift;
  in.atMs = atMs;
  inject(in);
}

void HeadlessBackend::injectMove(int16_t x, int16_t y, uint64_t atMs) {
  InjectedInput in;
  in.kind = InjectedInput::Kind::Move;
  in.x = x;
  in.y = y;
  in.atMs = atMs;
  inject(in);
}

void HeadlessBackend::injectButtons(uint16_t buttons, uint64_t atMs) {
  InjectedInput in;
  in.kind = InjectedInput::Kind::Buttons;
  in.buttons = buttons;
  in.atMs = atMs;
  inject(in);
}

// Waiting for input: a virtual clock jumps to the moment the next input is
// due (or by the whole wait when none is); a real clock sleeps that long.
void HeadlessBackend::pumpInput(Machine& machine, uint32_t maxWaitMs) {
  BiosClock& clock = machine.clock();
  if (onInputWait && maxWaitMs > 0 &&
      (pending_.empty() || pending_.front().atMs > clock.milliseconds())) {
    onInputWait();
  }
  const uint64_t now = clock.milliseconds();
  // What is left in input_ waits for the clock (a release in its press's tick).
  const bool due = !pending_.empty() && pending_.front().atMs <= now;
  if (!due && maxWaitMs > 0) {
    const uint64_t until =
        pending_.empty() ? now + maxWaitMs : std::min(pending_.front().atMs, now + maxWaitMs);
    if (clock.isVirtual()) {
      clock.advance(until - now);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(until - now));
    }
  }
  // Inputs keep their order: one not yet due holds back those behind it.
  while (!pending_.empty() && pending_.front().atMs <= clock.milliseconds()) {
    const InjectedInput in = pending_.front();
    pending_.pop_front();
    switch (in.kind) {
      case InjectedInput::Kind::Key:
        input_.push(HostEvent::key(in.keyWord, in.shift));
        break;
      case InjectedInput::Kind::Move:
        input_.push(HostEvent::move(in.x, in.y));
        break;
      case InjectedInput::Kind::Buttons:
        input_.push(HostEvent::buttonsHere(in.buttons));
        break;
    }
  }
  input_.deliver(machine);
}

}  // namespace pc
