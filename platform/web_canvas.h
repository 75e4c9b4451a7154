#pragma once

#include <cstdint>
#include <vector>

#include "platform/frame_converter.h"
#include "platform/letterbox.h"

namespace pc {

class Machine;

// The display of the web back end: the page's canvas holds the 640 x 480
// screen pixel for pixel (so its pixels can be read back exactly), and the
// page scales it by a whole number of device pixels with sharp edges, or
// shrinks it where the room is smaller than the screen. Only the rows that
// changed are put on the canvas.
class WebCanvas {
 public:
  WebCanvas();

  void present(const Machine& machine, bool visible);
  // Sizes the canvas for the room the page gives it (at the start, when the
  // window or full screen changes).
  void fit();
  // A point of the window (CSS pixels, as mouse events give them) as a
  // screen pixel, clamped to the screen; inside is false when it lies
  // outside the canvas.
  void screenPoint(double clientX, double clientY, int16_t& x, int16_t& y, bool& inside) const;

 private:
  void putAll();

  FrameConverter converter_;
  ColourLookup colours_{};  // RGBA in memory order
  std::vector<uint32_t> frame_;
  std::vector<uint8_t> shown_;  // the screen as last put on the canvas
  uint32_t paletteVersion_ = 0;
  bool repaintNeeded_ = true;
};

}  // namespace pc
