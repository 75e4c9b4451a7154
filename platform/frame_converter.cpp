#include "platform/frame_converter.h"

#include "platform/video_bios.h"

namespace pc {
namespace {

constexpr uint8_t kPixelMask = 0x0F;
constexpr uint8_t kDacIndexMask = 0x3F;
constexpr int kPixels = ScreenMemory::kWidth * ScreenMemory::kHeight;

// 6-bit DAC level to 8 bits: 0 -> 0, 63 -> 255, the high bits repeated below.
constexpr uint32_t widen(uint8_t level) {
  return static_cast<uint32_t>(level << 2 | level >> 4);
}

void buildLookup(const VideoBios& video, std::array<uint32_t, 16>& lookup) {
  for (int i = 0; i < 16; ++i)
    lookup[i] = pixelColour(video, static_cast<uint8_t>(i));
}

void applyLookup(const VideoBios& video, const std::array<uint32_t, 16>& lookup, uint32_t* out) {
  const uint8_t* pixels = video.screen().data();
  for (int i = 0; i < kPixels; ++i)
    out[i] = lookup[pixels[i] & kPixelMask];
}

}  // namespace

uint32_t pixelColour(const VideoBios& video, uint8_t pixel) {
  const DacEntry e = video.dac(video.paletteRegister(pixel & kPixelMask) & kDacIndexMask);
  return widen(e.red) << 16 | widen(e.green) << 8 | widen(e.blue);
}

void convertFrame(const VideoBios& video, uint32_t* out) {
  std::array<uint32_t, 16> lookup;
  buildLookup(video, lookup);
  applyLookup(video, lookup, out);
}

void FrameConverter::convert(const VideoBios& video, uint32_t* out) {
  if (!valid_ || paletteVersion_ != video.paletteVersion()) {
    buildLookup(video, lookup_);
    paletteVersion_ = video.paletteVersion();
    valid_ = true;
  }
  applyLookup(video, lookup_, out);
}

}  // namespace pc
