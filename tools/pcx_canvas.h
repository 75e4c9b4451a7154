#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nuvrabook {

// A picture being drawn: one pixel value (0 to 15) a pixel, the values the
// reader's colour letters A to P name.
class PcxCanvas {
 public:
  PcxCanvas(int width, int height, uint8_t background);

  int width() const { return width_; }
  int height() const { return height_; }
  uint8_t pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  // Pixels outside the canvas are left out.
  void set(int x, int y, uint8_t value);

  // Shapes cover x1 <= x < x2 and y1 <= y < y2; the two-value forms dither
  // them in a checkerboard, as a 50% pattern does on the screen.
  void fillRect(int x1, int y1, int x2, int y2, uint8_t value);
  void ditherRect(int x1, int y1, int x2, int y2, uint8_t even, uint8_t odd);
  void fillEllipse(int x1, int y1, int x2, int y2, uint8_t value);
  void ditherEllipse(int x1, int y1, int x2, int y2, uint8_t even, uint8_t odd);
  // A triangle given by its corners, filled scan line by scan line.
  void fillTriangle(int ax, int ay, int bx, int by, int cx, int cy, uint8_t value);
  void ditherTriangle(int ax, int ay, int bx, int by, int cx, int cy, uint8_t even, uint8_t odd);

 private:
  template <typename Paint>
  void ellipse(int x1, int y1, int x2, int y2, Paint paint);
  template <typename Paint>
  void triangle(int ax, int ay, int bx, int by, int cx, int cy, Paint paint);

  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
};

}  // namespace nuvrabook
