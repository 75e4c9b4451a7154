#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace pc {

// The 640 x 480 x 16 display memory, held as one byte per pixel (value 0..15).
// The planar layout of the display exists only in the Image format, which the
// graphics driver produces and accepts itself.
class ScreenMemory {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  uint8_t* row(int y) { return pixels_.data() + y * kWidth; }
  const uint8_t* row(int y) const { return pixels_.data() + y * kWidth; }
  uint8_t* data() { return pixels_.data(); }
  const uint8_t* data() const { return pixels_.data(); }
  uint8_t at(int x, int y) const { return pixels_[y * kWidth + x]; }
  void clear() { std::memset(pixels_.data(), 0, pixels_.size()); }

 private:
  std::array<uint8_t, kWidth * kHeight> pixels_{};
};

}  // namespace pc
