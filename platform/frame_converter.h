#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

class VideoBios;

// Converts the screen through the palette (pixel -> attribute register -> DAC
// entry -> 6-bit levels widened to 8 bits) into 640 x 480 pixels of
// 0x00RRGGBB, the layout the window's texture takes.
void convertFrame(const VideoBios& video, uint32_t* out);

// The colour a pixel value shows, as 0x00RRGGBB.
uint32_t pixelColour(const VideoBios& video, uint8_t pixel);

// The colour each of the 16 pixel values shows, in some 32-bit pixel format.
using ColourLookup = std::array<uint32_t, 16>;

// convertFrame with its 16-colour lookup kept between frames and rebuilt only
// when the palette changes.
class FrameConverter {
 public:
  void convert(const VideoBios& video, uint32_t* out);
  // The lookup for the palette now in force, as 0x00RRGGBB.
  const ColourLookup& lookup(const VideoBios& video);

 private:
  ColourLookup lookup_{};
  uint32_t paletteVersion_ = 0;
  bool valid_ = false;
};

// A part of the screen: x1 <= x < x2, y1 <= y < y2.
struct ScreenArea {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const ScreenArea&) const = default;
};

// Runs of changed rows closer than this are sent as one area: fewer, slightly
// larger updates cost less than many thin ones.
constexpr int kAreaJoinRows = 8;
// Past this many areas the whole screen is sent instead.
constexpr size_t kMaxChangedAreas = 32;

// Where the screen `now` differs from `before` (both 640 x 480, one byte a
// pixel): one area for each run of changed rows, as wide as the changes in
// it, in order from the top. Empty when nothing changed.
std::vector<ScreenArea> changedAreas(const uint8_t* before, const uint8_t* now);

// Converts one area of the screen through `colours` into 32-bit pixels
// magnified by a whole `scale`: screen pixel (x, y) fills the scale x scale
// square at (x * scale, y * scale) of `dest`, whose rows are `pitch` bytes apart.
void convertScaled(const uint8_t* screen, const ColourLookup& colours, const ScreenArea& area,
                   int scale, uint8_t* dest, int pitch);

// Converts the whole screen into width x height pixels of `dest`, shrunk by
// `scale` (below 1): window pixel (x, y) shows screen pixel
// (floor(x / scale), floor(y / scale)), the pointer's mapping.
void convertShrunk(const uint8_t* screen, const ColourLookup& colours, double scale, int width,
                   int height, uint8_t* dest, int pitch);

}  // namespace pc
