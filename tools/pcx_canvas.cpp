/*
 * Draws filled shapes into a grid of pixel values, each shape in one value or in a checkerboard of
 * two. The ellipse and triangle templates work out which pixels a shape covers and hand each one
 * to a paint callback, so the plain and the dithered form share one outline. Every shape ends in
 * set(), which drops what lies outside the canvas, so callers may pass coordinates beyond its
 * edges.
 */
#include "tools/pcx_canvas.h"

#include <algorithm>
#include <cmath>

namespace nuvrabook {

// A negative side becomes 0. pixels_ is sized from the clamped width_ and height_, so these two
// must stay declared before it.
PcxCanvas::PcxCanvas(int width, int height, uint8_t background)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, background) {}

void PcxCanvas::set(int x, int y, uint8_t value) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Only the low four bits are kept, so 0x1F is stored as 0x0F.
  pixels_[static_cast<size_t>(y) * width_ + x] = value & 0x0F;
}

void PcxCanvas::fillRect(int x1, int y1, int x2, int y2, uint8_t value) {
  ditherRect(x1, y1, x2, y2, value, value);
}

void PcxCanvas::ditherRect(int x1, int y1, int x2, int y2, uint8_t even, uint8_t odd) {
  // The loops are cut to the canvas first, so a huge rectangle costs no more than the canvas. The
  // pattern follows canvas coordinates, not the corner of the shape, so dithered shapes that touch
  // join without a seam.
  for (int y = std::max(y1, 0); y < std::min(y2, height_); ++y)
    for (int x = std::max(x1, 0); x < std::min(x2, width_); ++x)
      set(x, y, (x + y) % 2 == 0 ? even : odd);
}

template <typename Paint>
void PcxCanvas::ellipse(int x1, int y1, int x2, int y2, Paint paint) {
  // The centre lies between pixels when a side is even. For 0 to 4 both ways cx is 1.5 and rx is
  // 2: row 0 has half = 1.32 and covers x 1 to 2, row 1 has half = 1.94 and covers x 0 to 3.
  const double cx = (x1 + x2 - 1) / 2.0;
  const double cy = (y1 + y2 - 1) / 2.0;
  const double rx = (x2 - x1) / 2.0;
  const double ry = (y2 - y1) / 2.0;
  // An empty or reversed box draws nothing, and the divisions by ry are kept from a zero.
  if (rx <= 0 || ry <= 0) return;
  for (int y = y1; y < y2; ++y) {
    const double dy = (y - cy) / ry;
    if (dy * dy > 1) continue;
    const double half = rx * std::sqrt(1 - dy * dy);
    for (int x = static_cast<int>(std::ceil(cx - half)); x <= static_cast<int>(cx + half); ++x)
      paint(x, y);
  }
}

void PcxCanvas::fillEllipse(int x1, int y1, int x2, int y2, uint8_t value) {
  ellipse(x1, y1, x2, y2, [&](int x, int y) { set(x, y, value); });
}

void PcxCanvas::ditherEllipse(int x1, int y1, int x2, int y2, uint8_t even, uint8_t odd) {
  ellipse(x1, y1, x2, y2, [&](int x, int y) { set(x, y, (x + y) % 2 == 0 ? even : odd); });
}

template <typename Paint>
void PcxCanvas::triangle(int ax, int ay, int bx, int by, int cx, int cy, Paint paint) {
  const int top = std::min({ay, by, cy});
  const int bottom = std::max({ay, by, cy});
  const int xs[3] = {ax, bx, cx};
  const int ys[3] = {ay, by, cy};
  for (int y = top; y <= bottom; ++y) {
    // Where the scan line's centre crosses the three edges.
    double low = 1e9, high = -1e9;
    const double sy = y + 0.5;
    for (int i = 0; i < 3; ++i) {
      const int j = (i + 1) % 3;
      const double y0 = ys[i] + 0.5, y1 = ys[j] + 0.5;
      if ((sy < std::min(y0, y1)) || (sy > std::max(y0, y1)) || y0 == y1) continue;
      const double x = xs[i] + (sy - y0) * (xs[j] - xs[i]) / (y1 - y0);
      low = std::min(low, x);
      high = std::max(high, x);
    }
    for (int x = static_cast<int>(std::lround(low)); x <= static_cast<int>(std::lround(high)); ++x)
      paint(x, y);
  }
}

void PcxCanvas::fillTriangle(int ax, int ay, int bx, int by, int cx, int cy, uint8_t value) {
  triangle(ax, ay, bx, by, cx, cy, [&](int x, int y) { set(x, y, value); });
}

void PcxCanvas::ditherTriangle(int ax, int ay, int bx, int by, int cx, int cy, uint8_t even,
                               uint8_t odd) {
  triangle(ax, ay, bx, by, cx, cy, [&](int x, int y) { set(x, y, (x + y) % 2 == 0 ? even : odd); });
}

}  // namespace nuvrabook
