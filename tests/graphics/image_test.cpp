/*
 * Checks capturing a piece of the screen as an image and drawing it again. allocImage reserves a
 * block for a rect, getImage fills it and cuts the stored rect to the screen, and the put and
 * keyed calls draw it under the current clip. In the 16-colour layout each row holds four plane
 * runs of one bit per pixel, padded to an even number of bytes. Most tests paint a known picture,
 * take a snapshot and compute from it what should appear pixel by pixel.
 */
#include "graphics/image.h"
#include "graphics/driver_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "graphics/primitives.h"
#include "testlib/screen_fixture.h"

namespace vistel {
namespace {

class ImageTest : public testlib::ScreenFixture {
 protected:
  // Every pixel gets a value that depends on x and y, so that any shift shows.
  void paintScreen() {
    // Written straight into the screen memory, so the current clip, pattern and raster op have no
    // influence on the picture.
    for (int y = 0; y < pc::ScreenMemory::kHeight; ++y) {
      for (int x = 0; x < pc::ScreenMemory::kWidth; ++x)
        row(y)[x] = (x * 7 + y * 3 + x / 5) & 15;
    }
  }
  // The returned ImagePtr owns the block. Its stored rect can be smaller than the one asked for,
  // since getImage cuts it at the screen edge.
  ImagePtr capture(const Rect& r) {
    ImagePtr image(allocImage(r));
    getImage(r, image.get());
    return image;
  }
};

TEST(ImageSize, CountsWholePlaneBytesRoundedToEven) {
  struct Case {
    Rect r;
    uint32_t size;
  };
  // The size is 10 header bytes plus height times four planes times the even plane row. Columns 0
  // to 16 touch three bytes, rounded to four: 10 + 4 * 4 = 26. The full screen gives 10 + 480 * 4
  // * 80 = 153610. An empty or inverted rect has size 0.
  const Case cases[] = {
      {makeRect(3, 0, 11, 1), 18},  // columns 3..10 span two bytes
      {makeRect(0, 0, 9, 1), 18},   // two bytes, already even
      {makeRect(0, 0, 17, 1), 26},  // three bytes rounded up to four
      {makeRect(0, 0, 8, 3), 10 + 3 * 2 * 4},
      {makeRect(-3, 0, 5, 1), 18},  // x1 >> 3 is -1: two bytes
      {makeRect(0, 0, 640, 480), 153610},
      {makeRect(5, 5, 5, 9), 0},
      {makeRect(5, 9, 8, 2), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(imageSize(c.r), c.size) << c.r.x1 << "," << c.r.y1 << "," << c.r.x2 << "," << c.r.y2;
  }
  // The 256-colour layout: one byte per pixel in a single plane, rows even.
  driver.draw.linear = true;
  const uint32_t linear = imageSize(makeRect(0, 0, 9, 2));
  // The flag is shared driver state, so it is set back before anything else computes a 16-colour
  // layout.
  driver.draw.linear = false;
  EXPECT_EQ(linear, 10u + 2 * 10);
}

TEST(AllocImage, EmptyRectGivesNullAndTheHeaderIsSet) {
  EXPECT_EQ(allocImage(makeRect(4, 4, 4, 10)), nullptr);
  const ImagePtr image(allocImage(makeRect(-2, 3, 20, 9)));
  ASSERT_NE(image, nullptr);
  // allocImage keeps the rect as requested, even with a negative x1; the cut to the screen comes
  // later, in getImage.
  EXPECT_EQ(image->rect, makeRect(-2, 3, 20, 9));
  EXPECT_EQ(image->deviceId, driver.draw.device.deviceId);
  freeImage(nullptr);
}

// The plane bytes are checked against a plain bit-by-bit packing of the screen.
TEST_F(ImageTest, GetImageStoresThePlanarLayout) {
  paintScreen();
  for (const Rect r : {makeRect(3, 2, 11, 5), makeRect(13, 0, 62, 2), makeRect(600, 7, 640, 9)}) {
    const ImagePtr image = capture(r);
    const ImageLayout layout = planarImageLayout(r);
    // Storage starts at a byte boundary: for x1 = 13 the first stored column is 8, so a few pixels
    // left of the rect are in the image too.
    const int firstX = (r.x1 >> 3) * 8;
    for (int y = r.y1; y < r.y2; ++y) {
      for (int p = 0; p < 4; ++p) {
        for (int i = 0; i < layout.planeRowBytes; ++i) {
          int want = 0;
          for (int j = 0; j < 8; ++j) {
            const int x = firstX + i * 8 + j;
            // The padding can reach past the screen. Columns 600 to 639 take five bytes, rounded
            // to six, and the sixth covers 640 to 647, which must read as 0.
            const int v = x < pc::ScreenMemory::kWidth ? at(x, y) : 0;
            // Plane p holds bit p of the colour, with the leftmost pixel in bit 7. A pixel of
            // colour 5 sets its bit in planes 0 and 2.
            want |= ((v >> p) & 1) << (7 - j);
          }
          const uint8_t got =
              imageRows(image.get())[(y - r.y1) * layout.rowBytes() + p * layout.planeRowBytes + i];
          ASSERT_EQ(got, want) << "rect x1 " << r.x1 << ": row " << y << " plane " << p << " byte "
                               << i;
        }
      }
    }
  }
}

TEST_F(ImageTest, OffScreenPartIsCutAndPutBackInPlace) {
  paintScreen();
  const std::vector<uint8_t> before = snapshot();
  setClip(makeRect(100, 100, 200, 200));  // the capture ignores the clip
  const ImagePtr image = capture(makeRect(630, 470, 650, 490));
  EXPECT_EQ(image->rect, makeRect(630, 470, 640, 480));
  // Nothing of this rect is on the screen, so the stored rect becomes empty while the image itself
  // still exists, and drawing it must change nothing.
  const ImagePtr outside = capture(makeRect(-20, 10, -1, 30));
  EXPECT_EQ(outside->rect, Rect{});

  resetClip();
  clear();
  putImageAtOrigin(image.get());
  putImageAtOrigin(outside.get());
  expectPixels(makeRect(620, 460, 640, 480),
               [&](int x, int y) { return x >= 630 && y >= 470 ? before[y * 640 + x] : 0; });
}

// A wide capture drawn at an unaligned place: every pixel lands shifted by the
// same amount, and nothing outside the destination changes.
TEST_F(ImageTest, PutImageCopiesEveryPixelToItsShiftedPlace) {
  paintScreen();
  const Rect src = makeRect(5, 10, 603, 40);
  const ImagePtr image = capture(src);
  const std::vector<uint8_t> before = snapshot();
  // Here dx is 32 and dy is 290, so the pixel at (37, 300) comes from (5, 10). The area checked
  // reaches ten rows beyond the destination above and below.
  const int dx = 37 - src.x1;
  const int dy = 300 - src.y1;
  putImage(37, 300, image.get());
  expectPixels(makeRect(0, 290, 640, 340), [&](int x, int y) {
    const bool inside = x >= 37 && x < 37 + src.width() && y >= 300 && y < 300 + src.height();
    return inside ? before[(y - dy) * 640 + (x - dx)] : before[y * 640 + x];
  });
}

TEST_F(ImageTest, PutImageFollowsClipPatternAndRasterOp) {
  paintScreen();
  const ImagePtr image = capture(makeRect(0, 0, 24, 16));
  struct Case {
    const char* what;
    int16_t op;
    const uint8_t* pattern;
    std::function<uint8_t(uint8_t, uint8_t)> combine;
  };
  const Case cases[] = {
      {"copy", RopCopy, nullptr, [](uint8_t, uint8_t c) { return c; }},
      {"and", RopAnd, nullptr, [](uint8_t o, uint8_t c) { return uint8_t(o & c); }},
      {"or", RopOr, nullptr, [](uint8_t o, uint8_t c) { return uint8_t(o | c); }},
      {"xor", RopXor, nullptr, [](uint8_t o, uint8_t c) { return uint8_t(o ^ c); }},
      {"copy grey", RopCopy, GreyPattern.data(), [](uint8_t, uint8_t c) { return c; }},
      {"xor grey", RopXor, GreyPattern.data(), [](uint8_t o, uint8_t c) { return uint8_t(o ^ c); }},
  };
  const Rect clip = makeRect(105, 203, 117, 211);
  for (const Case& c : cases) {
    paintScreen();
    const std::vector<uint8_t> before = snapshot();
    setRasterOp(c.op);
    // A null pattern counts as solid here, so the expectation below lets every pixel inside the
    // clip through.
    setPattern(c.pattern);
    setClip(clip);
    putImage(101, 201, image.get());
    for (int y = 195; y < 225; ++y) {
      for (int x = 95; x < 130; ++x) {
        const uint8_t old = before[y * 640 + x];
        uint8_t want = old;
        // The pattern is tied to screen coordinates and not to the image's corner: pixel (105,
        // 203) uses bit 6 of pattern row 3.
        const bool patternBit = c.pattern == nullptr || ((c.pattern[y & 7] >> (7 - (x & 7))) & 1);
        if (contains(clip, Point{int16_t(x), int16_t(y)}) && patternBit) {
          want = c.combine(old, imagePixel(image.get(), x - 101, y - 201));
        }
        ASSERT_EQ(at(x, y), want) << c.what << ": pixel (" << x << ", " << y << ")";
      }
    }
    resetState();
    resetClip();
  }
}

TEST_F(ImageTest, XorTwiceRestoresTheScreen) {
  paintScreen();
  const ImagePtr image = capture(makeRect(50, 60, 250, 90));
  const std::vector<uint8_t> before = snapshot();
  setRasterOp(RopXor);
  putImage(203, 411, image.get());  // runs off the bottom of the screen
  EXPECT_NE(snapshot(), before);
  putImage(203, 411, image.get());
  EXPECT_EQ(snapshot(), before);
}

TEST_F(ImageTest, ImageOfAnotherDeviceIsNotDrawn) {
  paintScreen();
  const ImagePtr image = capture(makeRect(0, 0, 16, 16));
  // The image is otherwise fit to draw, so the differing device id is what makes putImage leave
  // the screen alone. A null image is ignored in the same way.
  image->deviceId = static_cast<int16_t>(driver.draw.device.deviceId + 1);
  const std::vector<uint8_t> before = snapshot();
  putImage(100, 100, image.get());
  putImage(0, 0, nullptr);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(ImageTest, KeyedDrawingLeavesKeyPixelsAndTheStateAlone) {
  paintScreen();
  const ImagePtr image = capture(makeRect(3, 3, 40, 20));
  clear();
  fillRect(makeRect(0, 0, 640, 480));  // screen all 15 in the foreground colour
  setColor(9);
  setClip(makeRect(0, 0, 620, 470));
  // The image is 37 by 17 pixels, and the clip leaves its first 20 columns and 10 rows. Pixels of
  // colour 5 are skipped and show the 15 beneath them.
  drawImageKeyed(600, 460, image.get(), 5);  // cut by the clip on two sides
  EXPECT_EQ(getColor(), 9);
  int keyed = 0;
  for (int y = 455; y < 480; ++y) {
    for (int x = 595; x < 640; ++x) {
      uint8_t want = 15;
      if (x >= 600 && x < 620 && y >= 460 && y < 470) {
        const Color v = imagePixel(image.get(), x - 600, y - 460);
        if (v != 5) want = static_cast<uint8_t>(v);
        // Counts the key pixels in the visible part, since without one the test would say nothing
        // about skipping them.
        keyed += v == 5;
      }
      ASSERT_EQ(at(x, y), want) << "pixel (" << x << ", " << y << ")";
    }
  }
  EXPECT_GT(keyed, 0) << "the drawn part holds no pixel of the key colour";
}

}  // namespace
}  // namespace vistel
