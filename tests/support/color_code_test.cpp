#include "support/color_code.h"

#include <gtest/gtest.h>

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
  const Case cases[] = {
      {{1, 2, 0}, {1, 5, 0}, true},  {{1, 2, 3}, {1, 5, 3}, false},
      {{1, 2, 3}, {1, 2, 3}, true},  {{1, 2, 3}, {1, 2, 4}, false},
      {{1, 2, 0}, {3, 2, 0}, false}, {{Transparent, 0, 0}, {Transparent, 4, 0}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sameColorCode(c.a, c.b), c.same)
        << int(c.a.color) << "/" << int(c.a.backColor) << "/" << int(c.a.pattern) << " vs "
        << int(c.b.color) << "/" << int(c.b.backColor) << "/" << int(c.b.pattern);
    EXPECT_EQ(sameColorCode(c.b, c.a), c.same);
  }
}

TEST(ColorCode, PaintsEveryPixelUnlessSomePassIsTransparent) {
  struct Case {
    ColorCode code;
    bool opaque;
  };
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
