/*
 * Turns the screen's palette pixels into 32-bit RGB and finds which parts of the screen changed
 * between two frames. A pixel value selects an attribute register, the register selects a DAC
 * entry, and the entry's 6-bit levels become 8-bit ones. FrameConverter keeps its lookup between
 * frames, so it must notice changes to either table.
 */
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
  // Levels run from 0 to 63 and are stretched to 0 to 255: 42 becomes AAh and 21 becomes 55h,
  // giving AA0055h.
  video.setDac(0x0C, DacEntry{42, 0, 21});
  video.screen().row(479)[639] = 1;
  // Filled with a value that no expected colour has, so a pixel left unwritten would show. The
  // last and first pixels are checked to cover both ends.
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
  // Pixel 3 now leads to DAC entry 3Fh, white, and no longer to the red entry set above.
  video.setPaletteRegister(3, 0x3F);
  converter.convert(video, out.data());
  EXPECT_EQ(out[10 * 640 + 10], 0xFFFFFFu) << "so does an attribute register change";
}

TEST(FrameConverter, ChangedAreasCoverEachRunOfChangedRows) {
  struct Pixel {
    int x, y;
  };
  struct Case {
    const char* what;
    std::vector<Pixel> changed;
    std::vector<ScreenArea> areas;
  };
  std::vector<Pixel> caret, spread;
  for (int y = 200; y < 216; ++y) {
    caret.push_back({300, y});
    caret.push_back({301, y});
  }
  // One row more than the distance that still joins. If these rows did join, the result would be a
  // strip one pixel wide, not the whole screen.
  for (int y = 0; y < ScreenMemory::kHeight; y += kAreaJoinRows + 1)
    spread.push_back({5, y});
  // Areas exclude their right and bottom edges, so the pixel (639, 479) gives (639, 479)-(640,
  // 480). Joined rows share one rectangle: x 10 and x 600 give 10 to 601, with the unchanged
  // pixels between included.
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one pixel", {{639, 479}}, {{639, 479, 640, 480}}},
      {"a caret", caret, {{300, 200, 302, 216}}},
      {"rows close together join",
       {{10, 50}, {600, 50 + kAreaJoinRows}},
       {{10, 50, 601, 51 + kAreaJoinRows}}},
      {"rows far apart stay apart",
       {{0, 0}, {7, 1}, {20, 100 + kAreaJoinRows}},
       {{0, 0, 8, 2}, {20, 100 + kAreaJoinRows, 21, 101 + kAreaJoinRows}}},
      {"too many areas: the whole screen", spread, {{0, 0, 640, 480}}},
  };
  std::vector<uint8_t> before(kPixels, 3);
  for (const Case& c : cases) {
    std::vector<uint8_t> now = before;
    for (const Pixel& p : c.changed)
      now[p.y * ScreenMemory::kWidth + p.x] = 4;
    const std::vector<ScreenArea> got = changedAreas(before.data(), now.data());
    // Must stop the test on a different count, since the loop below indexes both lists.
    ASSERT_EQ(got.size(), c.areas.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i], c.areas[i]) << c.what << ", area " << i << " is (" << got[i].x1 << ", "
                                    << got[i].y1 << ")-(" << got[i].x2 << ", " << got[i].y2 << ")";
    }
  }
}

}  // namespace
}  // namespace pc
