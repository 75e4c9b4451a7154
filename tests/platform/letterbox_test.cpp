/*
 * Checks the arithmetic that fits a 640x480 screen into a window: the scale and the bars, the way
 * back from a window point to a screen pixel, and the initial scale for a given size.
 */
#include "platform/letterbox.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(Letterbox, WholeFactorsCentredWithBars) {
  struct Case {
    int w, h;
    double scale;
    int x, y;
  };
  // The smaller whole factor of the two directions wins. 1920x1080 allows 3 across but only 2
  // down, so the scale is 2 and the bars are (1920 - 1280) / 2 = 320 and (1080 - 960) / 2 = 60. A
  // window smaller than the screen gets a fraction: 320 / 640 = 0.5.
  const Case cases[] = {
      {640, 480, 1, 0, 0},      {1280, 960, 2, 0, 0},   {1920, 1080, 2, 320, 60},
      {1300, 1500, 2, 10, 270}, {2000, 960, 2, 360, 0}, {320, 480, 0.5, 0, 120},
  };
  for (const Case& c : cases) {
    const Letterbox box = fitScreen(c.w, c.h);
    EXPECT_DOUBLE_EQ(box.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_EQ(box.x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(box.y, c.y) << c.w << "x" << c.h;
    EXPECT_EQ(box.width, static_cast<int>(640 * c.scale)) << c.w << "x" << c.h;
  }
}

TEST(Letterbox, WindowPointsMapToScreenPixels) {
  const Letterbox box = fitScreen(1920, 1080);  // scale 2 at (320, 60)
  struct Case {
    int wx, wy, sx, sy;
  };
  // Inside the picture, (1000, 500) gives (1000 - 320) / 2 = 340 and (500 - 60) / 2 = 220. Points
  // on the bars go to the nearest edge pixel.
  const Case cases[] = {{320, 60, 0, 0},       {321, 61, 0, 0}, {1599, 1019, 639, 479},
                        {1000, 500, 340, 220}, {0, 0, 0, 0},    {1919, 1079, 639, 479}};
  for (const Case& c : cases) {
    // No expected value is -1, so a result left unwritten shows up.
    int sx = -1, sy = -1;
    windowToScreen(box, c.wx, c.wy, sx, sy);
    EXPECT_EQ(sx, c.sx) << c.wx << "," << c.wy;
    EXPECT_EQ(sy, c.sy) << c.wx << "," << c.wy;
  }
}

TEST(Letterbox, InitialScaleLeavesRoomForTheFrame) {
  struct Case {
    int w, h, scale;
  };
  // The height decides for 3840x2100: 2100 / 480 is a little over 4, while the width would allow
  // 6. The scale stays at 1 even for 640x480, where nothing is left over for a frame.
  const Case cases[] = {{1920, 1050, 2}, {1920, 1080, 2}, {3840, 2100, 4},
                        {1024, 740, 1},  {800, 600, 1},   {640, 480, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(initialScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

}  // namespace
}  // namespace pc
