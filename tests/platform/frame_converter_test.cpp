#include "platform/frame_converter.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/video_bios.h"

namespace pc {
namespace {

constexpr size_t kPixels = ScreenMemory::kWidth * ScreenMemory::kHeight;

TEST(FrameConverter, PixelGoesThroughAttributeRegisterAndDac) {
  VideoBios video;
  video.setMode(kModeVga640x480);
  struct Case {
    uint8_t pixel;
    uint32_t rgb;
  };
  // The BIOS palette: black, brown through register 14h, light blue, white.
  const Case cases[] = {{0, 0x000000}, {6, 0xAA5500}, {9, 0x5555FF}, {15, 0xFFFFFF}};
  for (const Case& c : cases)
    EXPECT_EQ(pixelColour(video, c.pixel), c.rgb) << int(c.pixel);

  // The program's own palette: pixel 1 shows DAC 0Ch, levels (42, 0, 21).
  video.setPaletteRegister(1, 0x0C);
  video.setDac(0x0C, DacEntry{42, 0, 21});
  video.screen().row(479)[639] = 1;
  std::vector<uint32_t> out(kPixels, 0xDEADBEEF);
  convertFrame(video, out.data());
  EXPECT_EQ(out[kPixels - 1], 0xAA0055u);
  EXPECT_EQ(out[0], 0x000000u);
}

TEST(FrameConverter, CachedLookupFollowsPaletteChanges) {
  VideoBios video;
  video.setMode(kModeVga640x480);
  video.screen().row(10)[10] = 3;
  FrameConverter converter;
  std::vector<uint32_t> out(kPixels);
  converter.convert(video, out.data());
  EXPECT_EQ(out[10 * 640 + 10], 0x00AAAAu);
  video.setDac(3, DacEntry{63, 0, 0});
  converter.convert(video, out.data());
  EXPECT_EQ(out[10 * 640 + 10], 0xFF0000u) << "a DAC change reaches the next frame";
  video.setPaletteRegister(3, 0x3F);
  converter.convert(video, out.data());
  EXPECT_EQ(out[10 * 640 + 10], 0xFFFFFFu) << "so does an attribute register change";
}

}  // namespace
}  // namespace pc
