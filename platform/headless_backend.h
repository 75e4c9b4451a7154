#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/frame_converter.h"
#include "platform/host_input.h"

namespace pc {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Host input scheduled for a moment of the clock.
struct InjectedInput {
  enum class Kind { Key, Move, Buttons };
  Kind kind = Kind::Key;
  uint64_t atMs = 0;
  uint16_t keyWord = 0;  // Key: BIOS key word
  uint8_t shift = 0;     // Key: shift flags at that moment
  int16_t x = 0, y = 0;  // Move
  uint16_t buttons = 0;  // Buttons: kMouseButtonLeft | kMouseButtonRight
};

// A machine without a window: frames are kept in memory (and can be written
// as PNG), input is injected by tests, and the speaker only logs.
class HeadlessBackend : public Backend {
 public:
  HeadlessBackend() = default;

  bool hasDisplay() const override { return hasDisplay_; }
  void setHasDisplay(bool on) { hasDisplay_ = on; }  // tests pretend a screen
  uint64_t monotonicMs() const override;
  void present(const Machine& machine, bool visible) override;
  void pumpInput(Machine& machine, uint32_t maxWaitMs) override;
  void toneOn(uint32_t) override {}
  void toneOff() override {}

  // Input is delivered by `pumpInput` once the machine's clock reaches atMs
  // (0: at the next pump). Inputs keep their order.
  void inject(const InjectedInput& input);
  void injectKey(uint16_t keyWord, uint8_t shift = 0, uint64_t atMs = 0);
  void injectMove(int16_t x, int16_t y, uint64_t atMs = 0);
  void injectButtons(uint16_t buttons, uint64_t atMs = 0);
  // Injected input not yet given to the machine.
  size_t pendingInput() const { return pending_.size() + input_.size(); }
  // Called when the program waits for input and none is due: a driver that
  // plays a person's input gives the next piece here.
  std::function<void()> onInputWait;

  // The last presented frame, 640 x 480 colours through the palette as it
  // was then; worked out when first asked for, not at every present.
  const std::vector<Rgb>& frame() const;
  bool frameVisible() const { return visible_; }
  uint32_t presentCount() const { return presents_; }
  // Called after each frame is presented, for tests that watch every frame.
  std::function<void()> onPresent;

 private:
  bool hasDisplay_ = false;
  std::deque<InjectedInput> pending_;
  HostInput input_;                       // due, on its way to the machine
  const Machine* presentedBy_ = nullptr;  // holds the pixels presented last
  ColourLookup colours_{};                // the palette they were presented through
  FrameConverter converter_;
  mutable std::vector<Rgb> frame_;
  mutable bool frameStale_ = true;
  bool visible_ = false;
  uint32_t presents_ = 0;
};

}  // namespace pc
