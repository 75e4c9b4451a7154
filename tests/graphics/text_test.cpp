/*
 * Checks text drawing and measuring pixel by pixel against a tiny font whose glyphs are also
 * written out as art. Most drawing tests move the pen, draw, then compare the screen with a list
 * of expected points and the pen with its expected end. Font, colour, clip, raster op, pattern and
 * style are drawing state shared between calls, so each case sets what it needs before it draws.
 * The built-in fonts come in for known widths and bounds.
 */
#include "graphics/text.h"
#include "graphics/driver_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/font.h"
#include "graphics/graphics_port.h"
#include "graphics/primitives.h"
#include "graphics/test_font.h"
#include "testlib/screen_fixture.h"

namespace vistel {
namespace {

// The pixels of '#' in art rows whose top-left is (x, y).
std::vector<Point> ink(const std::vector<std::string>& art, int x, int y) {
  std::vector<Point> points;
  for (size_t r = 0; r < art.size(); ++r) {
    for (size_t c = 0; c < art[r].size(); ++c) {
      // The sums are unsigned because r and c are size_t, so the casts are needed to
      // brace-initialise the int16_t coordinates.
      if (art[r][c] == '#') points.push_back(Point{int16_t(x + c), int16_t(y + r)});
    }
  }
  return points;
}

// Joins two point lists without removing duplicates: bold glyphs overlap themselves, so a point
// can occur twice.
std::vector<Point> operator+(std::vector<Point> a, const std::vector<Point>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The art holds ink only. A's leftOffset of 1 is not in it, so an A drawn with the pen at 10 is
// expected from column 11.
const std::vector<std::string> kGlyphA = {"##", "#.", ".#"};
const std::vector<std::string> kGlyphB = {"#.#", ".#.", "###"};
const std::vector<std::string> kGlyphC = {"#", "#", "#"};

class TextTest : public testlib::ScreenFixture {
 protected:
  void SetUp() override {
    testlib::ScreenFixture::SetUp();
    setFont(font());
    setColor(5);
    driver.port.style = 0;
  }
  void TearDown() override { driver.port.style = 0; }
  const Font* font() const { return reinterpret_cast<const Font*>(bytes_.data()); }

  // font() is a view into these bytes, so they must not be resized or replaced while that font is
  // selected.
  std::vector<uint8_t> bytes_ = testFontBytes();
};

TEST_F(TextTest, DrawsGlyphsFromTheBaselineAndAdvances) {
  moveTo(10, 20);  // rows 18..20: ascent 2 above the baseline, descent 1 below
  drawText("AB");
  // A starts at 10 + leftOffset 1 = 11. B starts at 10 + A's advance 4 = 14, and its advance of 3
  // leaves the pen at 17.
  expectOnly(ink(kGlyphA, 11, 18) + ink(kGlyphB, 14, 18), 5, "AB at (10, 20)");
  EXPECT_EQ(getX(), 17);
  EXPECT_EQ(getY(), 20);
}

TEST_F(TextTest, CodesWithoutAnEntryAndMissingGlyphs) {
  struct Case {
    const char* text;
    std::vector<Point> drawn;
    int advance;
  };
  const Case cases[] = {
      {"Z", ink(kGlyphC, 10, 18), 2},     // above lastChar: defaultChar C
      {"\x07", ink(kGlyphC, 10, 18), 2},  // below firstChar
      {"D", {}, 255},                     // a missing glyph draws nothing and moves 255
      {"", {}, 0},
  };
  for (const Case& c : cases) {
    clear();
    moveTo(10, 20);
    drawText(c.text);
    expectOnly(c.drawn, 5, std::string("text \"") + c.text + "\"");
    EXPECT_EQ(getX(), 10 + c.advance) << c.text;
  }
  clear();
  moveTo(10, 20);
  // Code 0 neither draws nor moves the pen, so the B that follows still lands at column 10.
  drawChar(0);
  expectOnly(std::vector<Point>{}, 5, "drawChar(0)");
  EXPECT_EQ(getX(), 10);
  drawChar('B');
  expectOnly(ink(kGlyphB, 10, 18), 5, "drawChar('B')");
}

TEST_F(TextTest, ClipCutsRowsAndColumnsButNotTheAdvance) {
  struct Case {
    const char* what;
    Rect clip;
    std::vector<Point> drawn;
    int endX;
  };
  // "AB" at (10, 20) covers columns 11..16 and rows 18..20.
  const Case cases[] = {
      {"rows wholly above the clip", makeRect(0, 21, 640, 480), {}, 10},
      {"rows wholly below the clip", makeRect(0, 0, 640, 18), {}, 10},
      {"top row cut", makeRect(0, 19, 640, 480),
       ink({"#.", ".#"}, 11, 19) + ink({".#.", "###"}, 14, 19), 17},
      {"cut inside B on the left", makeRect(15, 0, 640, 480), ink({".#", "#.", "##"}, 15, 18), 17},
      {"cut inside A on the right", makeRect(0, 0, 12, 480), ink({"#", "#", "."}, 11, 18), 17},
      {"both glyphs cut away sideways", makeRect(100, 0, 640, 480), {}, 17},
  };
  for (const Case& c : cases) {
    clear();
    setClip(c.clip);
    moveTo(10, 20);
    drawText("AB");
    expectOnly(c.drawn, 5, c.what);
    EXPECT_EQ(getX(), c.endX) << c.what;
  }
}

TEST_F(TextTest, FollowsRasterOpAndPattern) {
  // A non-zero background tells XOR from a plain copy: 3 ^ 5 gives 6, and drawing the same A again
  // brings back 3.
  row(18)[11] = 3;
  setRasterOp(RopXor);
  moveTo(10, 20);
  drawText("A");
  EXPECT_EQ(at(11, 18), 3 ^ 5);
  moveTo(10, 20);
  drawText("A");
  EXPECT_EQ(at(11, 18), 3);
  EXPECT_EQ(at(12, 18), 0);

  clear();
  setRasterOp(RopCopy);
  setPattern(GreyPattern.data());
  moveTo(10, 20);
  drawText("B");  // grey keeps pixels where x + y is even
  // Of B's six pixels only (11, 20) has an odd sum, so five remain.
  std::vector<Point> kept;
  for (const Point& p : ink(kGlyphB, 10, 18)) {
    if ((p.x + p.y) % 2 == 0) kept.push_back(p);
  }
  expectOnly(kept, 5, "B through the grey pattern");
}

TEST_F(TextTest, WidthsOfTheBuiltInFonts) {
  setFont(sysVga14Font());
  EXPECT_EQ(textWidth("AWi "), 9 + 10 + 4 + 4);
  EXPECT_EQ(charWidth('A'), 9);
  EXPECT_EQ(charWidth(0), 0);
  setFont(dosVgaFont());
  EXPECT_EQ(textWidth("ab\x07\xff"), 32);  // 7 is drawn as 255, also 8 wide
  setFont(font());
  // Z is measured as the default C, 2 wide, and the missing D counts its full 255.
  EXPECT_EQ(textWidth("ABZD"), 4 + 3 + 2 + 255);
  // A null end measures up to the terminator: 4 + 3 + 2 = 9. A given end is exclusive, so text + 2
  // covers just A and B.
  EXPECT_EQ(textRangeWidth("ABC", nullptr), 9);
  const char* text = "ABC";
  EXPECT_EQ(textRangeWidth(text, text + 2), 7);
}

TEST_F(TextTest, BoldDrawsTwiceOnePixelApartAndIsOneWider) {
  driver.port.style = StyleBold;
  moveTo(10, 20);
  drawStyledText(driver.port, "B");
  expectOnly(ink(kGlyphB, 10, 18) + ink(kGlyphB, 11, 18), 5, "bold B");
  EXPECT_EQ(getX(), 14);
  EXPECT_EQ(styledTextWidth(driver.port, "B"), 4);
  EXPECT_EQ(styledCharWidth(driver.port, 'B'), 4);
  const char* text = "AB";
  EXPECT_EQ(styledRangeWidth(driver.port, text, text + 1), 5);
  driver.port.style = 0;
  EXPECT_EQ(styledTextWidth(driver.port, "B"), 3);
}

TEST_F(TextTest, UnderlineRunsUnderTheTextAndKeepsTheEndPosition) {
  struct Case {
    int16_t style;
    std::vector<Point> drawn;
    int endX;
  };
  // descent 1: the underline is on row y + 1 - 2 = 19.
  std::vector<Point> line;
  // The line spans the whole advance, 4 + 3 = 7 pixels from the pen, including the blank columns
  // 10 and 13.
  for (int x = 10; x <= 16; ++x)
    line.push_back(Point{int16_t(x), 19});
  // Bold widens the whole run by one pixel, not each character: 4 + 3 + 1 = 8, so the line reaches
  // column 17 and the pen stops at 18.
  std::vector<Point> boldLine = line;
  boldLine.push_back(Point{17, 19});
  const Case cases[] = {
      {StyleUnderline, ink(kGlyphA, 11, 18) + ink(kGlyphB, 14, 18) + line, 17},
      {StyleUnderline | StyleBold,
       ink(kGlyphA, 11, 18) + ink(kGlyphB, 14, 18) + ink(kGlyphA, 12, 18) + ink(kGlyphB, 15, 18) +
           boldLine,
       18},
  };
  for (const Case& c : cases) {
    clear();
    driver.port.style = c.style;
    moveTo(10, 20);
    drawStyledText(driver.port, "AB");
    expectOnly(c.drawn, 5, "style " + std::to_string(c.style));
    EXPECT_EQ(getX(), c.endX);
    EXPECT_EQ(getY(), 20);
  }
}

TEST_F(TextTest, StyledRangeDrawsPartOfAReadOnlyText) {
  static const char kText[] = "ABAB";  // read-only: the range is never cut in place
  moveTo(10, 20);
  drawStyledRange(driver.port, kText + 1, kText + 2);
  expectOnly(ink(kGlyphB, 10, 18), 5, "the range \"B\"");
  EXPECT_EQ(getX(), 13);
  EXPECT_STREQ(kText, "ABAB");
  // Starts where the range left the pen, at 13.
  drawStyledChar(driver.port, 'C');
  expectOnly(ink(kGlyphB, 10, 18) + ink(kGlyphC, 13, 18), 5, "then C");
}

TEST_F(TextTest, TextBoundsUseTheStyledWidth) {
  Rect r;
  textBounds(r, "AB", 10, 20);
  // Top is the baseline less the ascent, 20 - 2 = 18. Bottom is exclusive, 20 + descent 1 = 21,
  // and right is 10 + 7 = 17.
  EXPECT_EQ(r, makeRect(10, 18, 17, 21));
  // textBounds takes no port argument, yet follows the style set in driver.port: bold moves the
  // right edge to 18.
  driver.port.style = StyleBold;
  textBounds(r, "AB", 10, 20);
  EXPECT_EQ(r, makeRect(10, 18, 18, 21));
  setFont(sysVga14Font());
  driver.port.style = 0;
  textBounds(r, "A", 0, 11);
  EXPECT_EQ(r, makeRect(0, 0, 9, 14));
}

TEST_F(TextTest, NoFontSelectedDrawsNothing) {
  setFont(nullptr);
  moveTo(10, 20);
  drawText("AB");
  drawStyledText(driver.port, "AB");
  expectOnly(std::vector<Point>{}, 5, "no font");
  EXPECT_EQ(textWidth("AB"), 0);
  EXPECT_EQ(charWidth('A'), 0);
}

}  // namespace
}  // namespace vistel
