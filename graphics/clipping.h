#pragma once

#include <algorithm>
#include <cstdint>

#include "graphics/device_ops.h"
#include "graphics/draw_state.h"
#include "graphics/driver_state.h"

namespace vistel {

// Clip helpers shared by the primitives; the device routines expect clipped
// arguments.

inline bool insideClip(int32_t x, int32_t y) {
  const Rect& c = driver.draw.clipRect;
  return x >= c.x1 && x < c.x2 && y >= c.y1 && y < c.y2;
}

// Columns left..right (both included, any order) of row y, cut to the clip.
inline void clippedHorizontalSpan(int32_t left, int32_t right, int32_t y) {
  const Rect& c = driver.draw.clipRect;
  if (y < c.y1 || y >= c.y2) return;
  if (right < left) std::swap(left, right);
  left = std::max<int32_t>(left, c.x1);
  right = std::min<int32_t>(right, c.x2 - 1);
  if (left > right) return;
  driver.ops.horizontalSpan(static_cast<int16_t>(left), static_cast<int16_t>(right),
                            static_cast<int16_t>(y));
}

// Rows top..bottom (both included, any order) of column x, cut to the clip.
inline void clippedVerticalSpan(int32_t x, int32_t top, int32_t bottom) {
  const Rect& c = driver.draw.clipRect;
  if (x < c.x1 || x >= c.x2) return;
  if (bottom < top) std::swap(top, bottom);
  top = std::max<int32_t>(top, c.y1);
  bottom = std::min<int32_t>(bottom, c.y2 - 1);
  if (top > bottom) return;
  driver.ops.verticalSpan(static_cast<int16_t>(x), static_cast<int16_t>(top),
                          static_cast<int16_t>(bottom));
}

inline void clippedPixel(int32_t x, int32_t y) {
  if (insideClip(x, y)) driver.ops.setPixel(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

}  // namespace vistel
