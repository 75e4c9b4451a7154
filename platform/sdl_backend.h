#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend.h"

namespace pc {

// The back end with a real SDL2 window: the screen is shown through the
// palette, scaled by whole factors and letterboxed, only while a graphics mode
// is set; keys, text input and the pointer feed the BIOS keyboard and the
// mouse driver; the speaker plays a square wave. F11 toggles full screen, and
// closing the window types Alt+X, the program's own way out.
class SdlBackend : public Backend {
 public:
  // windowSurface false keeps to the renderer, which is otherwise used only
  // where the window has no surface of its own.
  explicit SdlBackend(bool windowSurface = true);
  ~SdlBackend() override;

  // False when SDL's video could not start at all.
  bool started() const;

  bool hasDisplay() const override;
  uint64_t monotonicMs() const override;
  void present(const Machine& machine, bool visible) override;
  void pumpInput(Machine& machine, uint32_t maxWaitMs) override;
  void waitMs(uint32_t ms) override;
  void toneOn(uint32_t hz) override;
  void toneOff() override;

  // What the window shows now, as 0x00RRGGBB rows; false without a window.
  bool readWindow(std::vector<uint32_t>& pixels, int& width, int& height);
  bool windowShown() const;
  // True while frames go straight into the window's surface.
  bool usesWindowSurface() const;
  // Asks for a new window size, as the user's dragging would.
  void resizeWindow(int width, int height);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace pc
