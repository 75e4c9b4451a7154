/*
 * Draws pixels, rectangles and bevels with the colour, pattern, raster op and clip kept in
 * driver.draw. fillRect clips for itself and passes the remaining rows to the device, while
 * outlines and bevels are built from lines and clipped spans. The filling variants and bevel
 * change that shared state for their own drawing and put it back before they return.
 */
#include "graphics/primitives.h"

#include <algorithm>

#include "graphics/clipping.h"
#include "graphics/device_ops.h"
#include "graphics/driver_state.h"

namespace vistel {

void putPixel(int16_t x, int16_t y) {
  clippedPixel(x, y);
}

// A result of 0 can also mean that the device has no readPixel or that the point lies off the
// screen.
Color getPixel(int16_t x, int16_t y) {
  const Rect& s = driver.draw.screenRect;
  // Unclipped, but never outside the screen memory.
  if (driver.ops.readPixel == nullptr || x < s.x1 || x >= s.x2 || y < s.y1 || y >= s.y2) return 0;
  return driver.ops.readPixel(x, y);
}

// The sides leave out the corner rows, so no pixel is drawn twice and an xor outline keeps its
// corners. For (0, 0, 4, 3) that is rows 0 and 2 over x 0 to 3, then only y 1 in columns 0 and 3.
void drawRect(const Rect& r) {
  if (r.isEmpty()) return;
  const int16_t right = static_cast<int16_t>(r.x2 - 1);
  const int16_t bottom = static_cast<int16_t>(r.y2 - 1);
  drawLine(r.x1, r.y1, right, r.y1);
  if (bottom > r.y1) drawLine(r.x1, bottom, right, bottom);
  if (r.y1 + 1 < bottom) {
    const int16_t top = static_cast<int16_t>(r.y1 + 1);
    const int16_t last = static_cast<int16_t>(bottom - 1);
    drawLine(r.x1, top, r.x1, last);
    if (right > r.x1) drawLine(right, top, right, last);
  }
}

void fillRect(const Rect& r) {
  const Rect& c = driver.draw.clipRect;
  const int16_t x1 = std::max(r.x1, c.x1);
  const int16_t x2 = std::min(r.x2, c.x2);
  const int16_t y1 = std::max(r.y1, c.y1);
  const int16_t y2 = std::min(r.y2, c.y2);
  if (x2 <= x1 || y2 <= y1) return;
  // Columns go as first and last, both included, but rows as first and count.
  driver.ops.fillRows(x1, static_cast<int16_t>(x2 - 1), y1, static_cast<int16_t>(y2 - y1));
}

void fillRectPattern(const Rect& r, const uint8_t* pattern) {
  const Pattern saved = driver.draw.pattern;
  setPattern(pattern);
  fillRect(r);
  setPattern(saved.data());
}

void clearRect(const Rect& r) {
  const Color savedColor = driver.draw.foreground;
  const int16_t savedOp = driver.draw.rasterOp;
  setColor(driver.draw.background);
  setRasterOp(RopCopy);
  fillRectPattern(r, nullptr);
  setColor(savedColor);
  setRasterOp(savedOp);
}

void bevel(const Rect& r, bool sunken, Color light, Color dark) {
  if (r.isEmpty()) return;
  const Color savedColor = driver.draw.foreground;
  const int32_t right = r.x2 - 1;
  const int32_t bottom = r.y2 - 1;
  setColor(sunken ? dark : light);
  clippedHorizontalSpan(r.x1, right, r.y1);
  if (r.y1 < bottom) clippedVerticalSpan(r.x1, r.y1 + 1, bottom);
  setColor(sunken ? light : dark);
  if (r.x1 < right) clippedHorizontalSpan(r.x1 + 1, right, bottom);
  if (r.y1 < bottom) clippedVerticalSpan(right, r.y1 + 1, bottom);
  setColor(savedColor);
}

}  // namespace vistel
