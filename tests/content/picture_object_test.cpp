/*
 * Generates small PCX files in the test's directory, loads them into picture objects by name or
 * through property tokens, and checks the pixels drawn, the object's size and its opaque flag. The
 * generator takes a function from position to colour, so a test can predict each pixel from the
 * same rule. A file has to be written before the object asks for it, and a failed load must leave
 * the object as it was.
 */
#include "content/picture_object.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "graphics/image.h"
#include "graphics/primitives.h"
#include "testlib/book_dir.h"
#include "testlib/pcx_header.h"
#include "testlib/screen_fixture.h"
#include "views/drawing.h"

namespace nuvra {
namespace {

constexpr uint8_t kScreen = 7;
// In PCX data a byte with its two top bits set is a run count held in the low six bits, so 0xC1
// means one copy of the next byte. Prefixing each byte this way also lets values of 0xC0 and above
// through unmistaken.
constexpr uint8_t kRunOfOne = 0xC1;

using PixelAt = std::function<int(int x, int y)>;

// A 16-colour four-plane PCX picture, every byte written as a run of one.
std::string pcxPicture(int w, int h, int version, const PixelAt& pixel) {
  // Rounds a plane's row up to an even number of bytes: 17 or 20 pixels both take 4 bytes, or 32
  // bits.
  const int bytesPerLine = ((w + 15) / 16) * 2;
  std::string b = testlib::pcxHeaderOfSize(w, h, bytesPerLine, version);
  for (int y = 0; y < h; ++y) {
    // Each row stores its four planes one after another, and plane n carries bit n of the colour.
    for (int plane = 0; plane < 4; ++plane) {
      for (int i = 0; i < bytesPerLine; ++i) {
        uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int x = i * 8 + bit;
          // The leftmost pixel is the highest bit. In "stripes", x = 5 sets 0x04 of byte 0 in
          // planes 0 and 2. Padding bits past the width stay 0.
          if (x < w && ((pixel(x, y) >> plane) & 1)) byte |= static_cast<uint8_t>(0x80 >> bit);
        }
        b += static_cast<char>(kRunOfOne);
        b += static_cast<char>(byte);
      }
    }
  }
  return b;
}

// Column x of the picture "stripes": pixel value x % 16.
int stripes(int x, int) {
  return x % 16;
}

class PictureObjectTest : public testlib::ScreenFixture {
 protected:
  void SetUp() override {
    testlib::ScreenFixture::SetUp();
    fillScreen(kScreen);
  }

  // Belongs to the fixture object, so files written earlier in a test survive the repeated SetUp
  // calls that refresh the screen.
  testlib::BookDir dir;
};

TEST_F(PictureObjectTest, TakesThePictureSizeAndDrawsItKeyed) {
  dir.writeFile("stripes.pcx", pcxPicture(20, 10, 5, stripes));
  PictureObject object;
  object.moveTo(vistel::Point{30, 40});
  ASSERT_EQ(object.setPicture("stripes"), 1);
  EXPECT_EQ(object.size, (vistel::Point{20, 10}));
  EXPECT_STREQ(object.pictureName.c_str(), "stripes");
  object.updateOpaque();
  EXPECT_TRUE(object.opaque);
  rqm::drawTree(&object);
  for (int x = 0; x < 20; ++x) {
    EXPECT_EQ(at(30 + x, 45), x % 16) << "column " << x;
  }
  // The columns directly left and right of the picture are untouched, which confirms the width of
  // 20.
  EXPECT_EQ(at(29, 45), kScreen);
  EXPECT_EQ(at(50, 45), kScreen);

  // Shadow colour A: pixels of value 0 are left out, and the object shows
  // what lies beneath.
  SetUp();
  object.shadowCode = ColorCode{0, Transparent, 0};
  object.updateOpaque();
  EXPECT_FALSE(object.opaque);
  rqm::drawTree(&object);
  // Columns 0 and 16 both have value 0, so both must be skipped, while column 1 is still drawn.
  EXPECT_EQ(at(30, 45), kScreen);
  EXPECT_EQ(at(46, 45), kScreen);
  EXPECT_EQ(at(31, 45), 1);
}

TEST_F(PictureObjectTest, VersionThreeExchangesBitsZeroAndTwo) {
  struct Case {
    int version;
    int pixel;
    int drawn;
  };
  // Version 3 turns 3 (0011) into 6 (0110) and 9 (1001) into 12 (1100). Values whose bits 0 and 2
  // are equal, such as 2, 15 and 0, do not change. The rows for versions 5 and 2 show that other
  // versions are drawn as stored.
  const Case cases[] = {{3, 1, 4}, {3, 4, 1},   {3, 3, 6}, {3, 9, 12}, {3, 11, 14},
                        {3, 2, 2}, {3, 15, 15}, {3, 0, 0}, {5, 1, 1},  {2, 4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << ", pixel " << c.pixel);
    SetUp();
    // A width of 17 puts the last pixel into a third byte, so the check covers a partly used byte
    // too.
    dir.writeFile("solid.pcx", pcxPicture(17, 3, c.version, [&](int, int) { return c.pixel; }));
    PictureObject object;
    ASSERT_EQ(object.setPicture("solid"), 1);
    rqm::drawTree(&object);
    EXPECT_EQ(valuesIn(vistel::makeRect(0, 0, 17, 3)), (std::set<int>{c.drawn}));
  }
}

TEST_F(PictureObjectTest, SizeOtherThanThePictureCentresIt) {
  dir.writeFile("stripes.pcx", pcxPicture(20, 10, 5, stripes));
  const ColorCode margin{3, Transparent, 0};
  struct Case {
    vistel::Point size;
    vistel::Point picture;  // where the picture's top-left pixel lands
  };
  // The offset is half the difference in size: (40 - 20) / 2 = 10 and (10 - 20) / 2 = -5. For a
  // width of 21 the half pixel is dropped, which leaves the spare column on the right.
  const Case cases[] = {
      {{40, 30}, {10, 10}},  // margins in the fill colour all round
      {{10, 6}, {-5, -2}},   // cropped at the object's edges
      {{21, 10}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size.x << " x " << c.size.y);
    SetUp();
    PictureObject object;
    object.moveTo(vistel::Point{100, 100});
    object.fillCode = margin;
    ASSERT_EQ(object.setPicture("stripes"), 1);
    // Has to come after setPicture, which sets the size to that of the picture.
    object.resize(c.size);
    rqm::drawTree(&object);
    // The scan starts 5 pixels before the object and ends 5 past the largest one, so drawing
    // outside the bounds is caught.
    for (int y = 95; y < 145; ++y) {
      for (int x = 95; x < 145; ++x) {
        const vistel::Point p{int16_t(x), int16_t(y)};
        const int px = x - 100 - c.picture.x;
        const int py = y - 100 - c.picture.y;
        int want = kScreen;
        if (vistel::contains(object.bounds, p)) {
          want = (px >= 0 && px < 20 && py >= 0 && py < 10) ? px % 16 : margin.color;
        }
        ASSERT_EQ(at(x, y), want) << "pixel (" << x << ", " << y << ")";
      }
    }
    object.updateOpaque();
    EXPECT_TRUE(object.opaque) << "the margins are filled";
    object.fillCode = ColorCode{Transparent, Transparent, 0};
    object.updateOpaque();
    // With a transparent fill, only a picture that covers the whole object makes it opaque. That
    // holds for 10 x 6, but 21 x 10 has one uncovered column.
    EXPECT_EQ(object.opaque, c.size.x <= 20 && c.size.y <= 10 ? 1 : 0);
  }
}

TEST_F(PictureObjectTest, MissingOrBrokenPictureKeepsThePrevious) {
  dir.writeFile("first.pcx", pcxPicture(20, 10, 5, stripes));
  dir.writeFile("broken.pcx", std::string(40, '\x0A'));  // a header cut short

  PictureObject object;
  EXPECT_EQ(object.setPicture("nothere"), 0);
  EXPECT_EQ(object.image, nullptr);
  EXPECT_EQ(object.size, (vistel::Point{100, 100}));
  object.updateOpaque();
  EXPECT_FALSE(object.opaque) << "transparent fill and no picture";

  ASSERT_EQ(object.setPicture("first"), 1);
  // One name has no file and the other has a file of 40 bytes, short of the 128 of a PCX header.
  // After either failure the image, name and size must still describe the first picture.
  const char* later[] = {"nothere", "broken"};
  for (const char* name : later) {
    SCOPED_TRACE(name);
    EXPECT_EQ(object.setPicture(name), 0);
    ASSERT_NE(object.image, nullptr);
    EXPECT_EQ(object.image->rect, vistel::makeRect(0, 0, 20, 10));
    EXPECT_STREQ(object.pictureName.c_str(), "first");
    EXPECT_EQ(object.size, (vistel::Point{20, 10}));
  }

  PictureObject fresh;
  EXPECT_EQ(fresh.setPicture("broken"), 0);
  EXPECT_EQ(fresh.image, nullptr) << "nothing to fall back on";
  rqm::drawTree(&fresh);
  EXPECT_EQ(valuesIn(fresh.bounds), (std::set<int>{kScreen})) << "a transparent fill";
}

TEST_F(PictureObjectTest, SizeBeforeAndAfterThePictureToken) {
  dir.writeFile("stripes.pcx", pcxPicture(20, 10, 5, stripes));
  struct Case {
    std::vector<const char*> tokens;
    vistel::Point size;
  };
  // The later token decides the size, because loading a picture overwrites an earlier D size. A
  // picture that fails to load changes nothing, so 20 x 10 survives in the third row.
  const Case cases[] = {
      {{"D50,40", "'stripes"}, {20, 10}},
      {{"'stripes", "D50,40"}, {50, 40}},
      {{"'stripes", "'nothere"}, {20, 10}},
      {{"'nothere", "D30,30"}, {30, 30}},
  };
  for (const Case& c : cases) {
    PictureObject object;
    std::string trace;
    for (const char* token : c.tokens) {
      trace += std::string(token) + " ";
      // The result says that the token was understood, not that the picture loaded: 'nothere also
      // gives 1.
      EXPECT_EQ(object.parseProperty(token), 1) << token;
    }
    EXPECT_EQ(object.size, c.size) << trace;
  }
}

}  // namespace
}  // namespace nuvra
