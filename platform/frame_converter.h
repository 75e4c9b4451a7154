#pragma once

#include <array>
#include <cstdint>

namespace pc {

class VideoBios;

// Converts the screen through the palette (pixel -> attribute register -> DAC
// entry -> 6-bit levels widened to 8 bits) into 640 x 480 pixels of
// 0x00RRGGBB, the layout the window's texture takes.
void convertFrame(const VideoBios& video, uint32_t* out);

// The colour a pixel value shows, as 0x00RRGGBB.
uint32_t pixelColour(const VideoBios& video, uint8_t pixel);

// convertFrame with its 16-colour lookup kept between frames and rebuilt only
// when the palette changes.
class FrameConverter {
 public:
  void convert(const VideoBios& video, uint32_t* out);

 private:
  std::array<uint32_t, 16> lookup_{};
  uint32_t paletteVersion_ = 0;
  bool valid_ = false;
};

}  // namespace pc
