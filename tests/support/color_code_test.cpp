/*
 * Checks colour codes: parsing them from text, comparing them, and painting shapes and text with
 * them. Pattern 0 paints solid in the colour; with another pattern, set bits take the colour and
 * clear bits the back colour, and Transparent in either place leaves the old pixel. The painting
 * tests fill the screen with a known value, paint, and compare a small area pixel by pixel with
 * what expectedPixel works out, each supplying its own rule for which pixels the shape or text
 * covers.
 */
#include "support/color_code.h"
#include "graphics/driver_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/font.h"
#include "graphics/graphics_port.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "testlib/screen_fixture.h"
#include "uibase/shape.h"

namespace nuvra {
namespace {

// A code whose every field differs from what the texts below set.
constexpr ColorCode kStart{.color = 7, .backColor = 9, .pattern = 40};

TEST(ParseColorCode, ReadsLetterNumberLetter) {
  struct Case {
    const char* text;
    int color;  // in the order of the text: letter, number, letter
    int pattern;
    int backColor;
  };
  // Letters count from A as 0, so P is 15, and T is Transparent. A colour the text does not give
  // keeps the 7 or 9 of kStart, while a missing or unusable number sets the pattern to 0: 85 is
  // accepted, 86 is not.
  const Case cases[] = {
      {"B", 1, 0, 9},
      {"B3C", 1, 3, 2},
      {"B0C", 1, 0, 2},
      {"A85P", 0, 85, 15},
      {"P1A", 15, 1, 0},
      {"B86C", 1, 0, 2},
      {"B-1C", 1, 0, 2},
      {"B99999999999C", 1, 0, 2},
      {"T", Transparent, 0, 9},
      {"T1A", Transparent, 1, 0},
      {"A1T", 0, 1, Transparent},
      // Lower case is no colour letter; the pattern is always set.
      {"b", 7, 0, 9},
      {"b3c", 7, 3, 9},
      {"Q", 7, 0, 9},
      {"", 7, 0, 9},
      // %d skips blanks and takes a sign; the second %c takes what follows at once.
      {"B 3C", 1, 3, 2},
      {"B+3C", 1, 3, 2},
      {"B3 C", 1, 3, 9},
      {"B3", 1, 3, 9},
      // Without a number the scan stops before the second letter.
      {"BC", 1, 0, 9},
      {" 3C", 7, 3, 2},
  };
  for (const Case& c : cases) {
    ColorCode code = kStart;
    parseColorCode(code, c.text);
    EXPECT_EQ(code.color, c.color) << "text \"" << c.text << "\"";
    EXPECT_EQ(code.pattern, c.pattern) << "text \"" << c.text << "\"";
    EXPECT_EQ(code.backColor, c.backColor) << "text \"" << c.text << "\"";
  }
}

TEST(ColorCode, MakeGivesASolidCode) {
  const ColorCode code = makeColorCode(9);
  EXPECT_EQ(code.color, 9);
  EXPECT_EQ(code.backColor, Transparent);
  EXPECT_EQ(code.pattern, 0);
}

TEST(ColorCode, SameIgnoresBackColourOnlyWhileSolid) {
  struct Case {
    ColorCode a;
    ColorCode b;
    bool same;
  };
  // With pattern 0 the back colour is never painted, so 2 and 5 there make no difference; with
  // pattern 3 they do.
  const Case cases[] = {
      {{1, 2, 0}, {1, 5, 0}, true},  {{1, 2, 3}, {1, 5, 3}, false},
      {{1, 2, 3}, {1, 2, 3}, true},  {{1, 2, 3}, {1, 2, 4}, false},
      {{1, 2, 0}, {3, 2, 0}, false}, {{Transparent, 0, 0}, {Transparent, 4, 0}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sameColorCode(c.a, c.b), c.same)
        << int(c.a.color) << "/" << int(c.a.backColor) << "/" << int(c.a.pattern) << " vs "
        << int(c.b.color) << "/" << int(c.b.backColor) << "/" << int(c.b.pattern);
    // The comparison must give the same answer with its arguments swapped.
    EXPECT_EQ(sameColorCode(c.b, c.a), c.same);
  }
}

TEST(ColorCode, PaintsEveryPixelUnlessSomePassIsTransparent) {
  struct Case {
    ColorCode code;
    bool opaque;
  };
  // A solid code needs only its colour to be opaque. A patterned one needs both colours, because
  // each bit of the pattern paints with one or the other.
  const Case cases[] = {
      {{0, Transparent, 0}, true},
      {{Transparent, 0, 0}, false},
      {{Transparent, 0, 1}, false},
      {{3, Transparent, 1}, false},
      {{3, 0, 1}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(paintsEveryPixel(c.code), c.opaque)
        << int(c.code.color) << "/" << int(c.code.backColor) << "/" << int(c.code.pattern);
  }
}

}  // namespace

namespace {

// No case below paints with 5, so an untouched pixel cannot pass for a painted one.
constexpr uint8_t kOld = 5;  // what the screen holds before painting
// Where the cases paint, and a margin round it.
constexpr vistel::Rect kArea{0, 0, 24, 24};

// These take screen coordinates, not positions within the shape, so (0, 0) is a set bit wherever
// the shape lies.
bool checkerBit(int x, int y) {
  return (x + y) % 2 == 0;
}  // pattern 1
bool sparseBit(int x, int y) {
  return x % 4 == 0 && y % 4 == 0;
}  // pattern 3

// One row shared by the fill, outline, ellipse and text tests. The last field is the expected
// return value: false when neither the set nor the clear bits have a colour to paint.
struct PaintCase {
  const char* what;
  ColorCode code;
  bool (*bit)(int x, int y);  // null for solid
  bool painted;
};

// The pixel a code leaves where the shape covers (x, y).
uint8_t expectedPixel(const PaintCase& c, int x, int y) {
  // With colour 2, a transparent back and the checkerboard, (0, 0) is set and becomes 2, while (1,
  // 0) is clear and stays kOld.
  const bool set = c.bit == nullptr || c.bit(x, y);
  const uint8_t value = set ? c.code.color : c.code.backColor;
  return value == Transparent ? kOld : value;
}

const PaintCase kPaintCases[] = {
    {"solid", {.color = 3, .backColor = 9, .pattern = 0}, nullptr, true},
    {"transparent", {.color = Transparent, .backColor = 9, .pattern = 0}, nullptr, false},
    {"checkerboard over the old pixels",
     {.color = 2, .backColor = Transparent, .pattern = 1},
     checkerBit,
     true},
    {"only the clear bits, in back colour A",
     {.color = Transparent, .backColor = 0, .pattern = 1},
     checkerBit,
     true},
    {"two colours", {.color = 2, .backColor = 9, .pattern = 3}, sparseBit, true},
    {"both transparent",
     {.color = Transparent, .backColor = Transparent, .pattern = 3},
     sparseBit,
     false},
};

class PaintTest : public testlib::ScreenFixture {
 protected:
  void SetUp() override {
    testlib::ScreenFixture::SetUp();
    // Done after the base SetUp, so nothing that does to the screen replaces the starting value.
    std::memset(screen().data(), kOld, kScreenBytes);
  }

  // Every pixel inside `covered` as the case paints it, every other one kOld.
  void expectPainted(const PaintCase& c, bool (*covered)(int x, int y)) {
    expectPixels(
        kArea, [&](int x, int y) { return covered(x, y) ? expectedPixel(c, x, y) : kOld; }, c.what);
  }
};

// Odd corners, so a pattern anchored to the shape instead of the screen shows.
const vistel::Rect kBox{3, 1, 19, 10};
// The right and bottom edges are exclusive: kBox covers x 3 to 18 and y 1 to 9.
bool inBox(int x, int y) {
  return x >= 3 && x < 19 && y >= 1 && y < 10;
}
// The outline is one pixel wide and lies inside the box, so its last column is 18 and its last row
// 9.
bool onBoxBorder(int x, int y) {
  return inBox(x, y) && (x == 3 || x == 18 || y == 1 || y == 9);
}

TEST_F(PaintTest, FillPaintsSetBitsInColourAndClearBitsInBackColour) {
  for (const PaintCase& c : kPaintCases) {
    std::memset(screen().data(), kOld, kScreenBytes);
    EXPECT_EQ(fillWith(c.code, rqm::RectShape(kBox)), c.painted) << c.what;
    expectPainted(c, inBox);
    // The pattern lives in the shared driver state and must be solid again after painting, or
    // later drawing would come out patterned.
    EXPECT_TRUE(vistel::driver.draw.patternIsSolid) << c.what;
  }
}

TEST_F(PaintTest, OutlineFollowsTheSameRule) {
  for (const PaintCase& c : kPaintCases) {
    std::memset(screen().data(), kOld, kScreenBytes);
    EXPECT_EQ(outlineWith(c.code, rqm::RectShape(kBox)), c.painted) << c.what;
    expectPainted(c, onBoxBorder);
    EXPECT_TRUE(vistel::driver.draw.patternIsSolid) << c.what;
  }
}

TEST_F(PaintTest, EllipseFillIsPatternedToo) {
  // The row with two colours: neither is transparent, so each covered pixel changes and the whole
  // ellipse is tested.
  const PaintCase& c = kPaintCases[4];
  EXPECT_TRUE(fillWith(c.code, rqm::EllipseShape(kBox)));
  // The ellipse's own pixels, drawn solid on a fresh screen, are the ones covered.
  std::vector<uint8_t> painted = snapshot();
  std::memset(screen().data(), 0, kScreenBytes);
  vistel::setColor(1);
  vistel::fillEllipse(kBox);
  std::vector<uint8_t> mask = snapshot();
  // The mask was drawn over the painted result, which has to be put back because expectPixels
  // looks at the screen.
  std::memcpy(screen().data(), painted.data(), kScreenBytes);
  expectPixels(kArea, [&](int x, int y) {
    return mask[y * pc::ScreenMemory::kWidth + x] ? expectedPixel(c, x, y) : kOld;
  });
}

TEST_F(PaintTest, TextPassesWriteTheSameCharactersAndEndAfterThem) {
  vistel::setFont(vistel::dosVgaFont());
  const char* text = "Ab";
  constexpr int16_t kX = 3, kY = 15;
  const int16_t width = vistel::textWidth(text);
  ASSERT_GT(width, 0);
  // The glyphs' own pixels, drawn plainly.
  std::memset(screen().data(), 0, kScreenBytes);
  vistel::setColor(1);
  vistel::moveTo(kX, kY);
  vistel::drawText(text);
  const std::vector<uint8_t> glyphs = snapshot();
  // Without ink the loop below would expect nothing but kOld, and would check no painted pixel.
  ASSERT_GT(std::count(glyphs.begin(), glyphs.end(), 1), 20) << "the font drew no glyphs";

  for (const PaintCase& c : kPaintCases) {
    std::memset(screen().data(), kOld, kScreenBytes);
    vistel::moveTo(kX, kY);
    EXPECT_EQ(textWith(c.code, text), c.painted) << c.what;
    // The position advances by one text width whatever the code: a second pass for the back colour
    // must not add another, and a code that paints nothing still moves.
    EXPECT_EQ(vistel::getX(), kX + width) << c.what;
    EXPECT_EQ(vistel::getY(), kY) << c.what;
    EXPECT_TRUE(vistel::driver.draw.patternIsSolid) << c.what;
    expectPixels(
        kArea,
        [&](int x, int y) {
          const bool ink = glyphs[y * pc::ScreenMemory::kWidth + x] != 0;
          return ink ? expectedPixel(c, x, y) : kOld;
        },
        c.what);
  }
}

TEST_F(PaintTest, BoldTextThatPaintsNothingStillMovesByItsStyledWidth) {
  vistel::setFont(vistel::dosVgaFont());
  // The style belongs to the shared port, so it is saved here and put back at the end for whatever
  // draws next.
  const int16_t savedStyle = vistel::driver.port.style;
  vistel::driver.port.style = vistel::StyleBold;
  const ColorCode clear{.color = Transparent, .backColor = 0, .pattern = 0};
  const ColorCode solid = makeColorCode(4);
  vistel::moveTo(10, 20);
  EXPECT_FALSE(textWith(clear, "Ab"));
  const int16_t afterClear = vistel::getX();
  vistel::moveTo(10, 20);
  EXPECT_TRUE(textWith(solid, "Ab"));
  EXPECT_EQ(afterClear, vistel::getX());
  // The width must be the styled one, so a code that skips the drawing cannot simply advance by
  // the plain text width.
  EXPECT_EQ(afterClear, 10 + vistel::styledTextWidth(vistel::driver.port, "Ab"));
  vistel::driver.port.style = savedStyle;
}

}  // namespace
}  // namespace nuvra
