#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "graphics/font.h"

namespace {

bool stripBit(const Font& f, int row, int column) {
  return (f.strip()[row * f.rowBytes() + column / 8] >> (7 - column % 8)) & 1;
}

// Columns and rows of a glyph's ink, relative to the pen and the cell's top.
struct InkBox {
  int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
  bool empty() const { return right < left; }
};

InkBox inkOf(const Font& f, uint8_t code) {
  const GlyphEntry e = f.glyphFor(code);
  InkBox box;
  for (int r = 0; r < f.height(); ++r) {
    for (int c = 0; c < e.width; ++c) {
      if (!stripBit(f, r, e.column + c)) continue;
      box.left = std::min(box.left, e.leftOffset + c);
      box.right = std::max(box.right, e.leftOffset + c);
      box.top = std::min(box.top, r);
      box.bottom = std::max(box.bottom, r);
    }
  }
  return box;
}

TEST(ReaderFonts, HeadersAreValidAndNamed) {
  struct Case {
    const Font* font;
    const char* name;
    int first, last, height;
  };
  const Case cases[] = {{barIconFont(), "Untitled", 0, 126, 28},
                        {logoFont(), "Nuvra logo", 0, 2, 33}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.font->name(), c.name);
    EXPECT_EQ(c.font->firstChar(), c.first);
    EXPECT_EQ(c.font->lastChar(), c.last);
    EXPECT_EQ(c.font->height(), c.height);
    EXPECT_EQ(c.font->ascent() + c.font->descent(), c.height);
    const BuiltinFontBytes b = builtinFontBytes(c.font);
    ASSERT_NE(b.data, nullptr);
    EXPECT_TRUE(isValidFont(b.data, b.size));
  }
}

// Every code of the icon font draws something (no missing glyphs); only the
// buttons' seven codes have ink, each a 20-24 pixel pictogram centred in its
// advance and in the cell.
TEST(ReaderFonts, IconFontHasTheSevenCentredIconsAndBlanksElsewhere) {
  const Font& f = *barIconFont();
  const std::set<int> icons = {1, 2, 3, 4, 5, 6, 17};
  for (int code = 0; code <= 126; ++code) {
    SCOPED_TRACE(code);
    const auto k = static_cast<uint8_t>(code);
    EXPECT_FALSE(f.isMissing(k));
    const InkBox box = inkOf(f, k);
    if (!icons.count(code)) {
      EXPECT_TRUE(box.empty());
      continue;
    }
    ASSERT_FALSE(box.empty());
    const int advance = f.glyphFor(k).advance;
    EXPECT_LE(std::abs(box.left - (advance - 1 - box.right)), 1) << "not centred across";
    EXPECT_LE(std::abs(box.top - (f.height() - 1 - box.bottom)), 2) << "not centred down";
    const int height = box.bottom - box.top + 1;
    EXPECT_GE(height, 20);
    EXPECT_LE(height, 24);
    EXPECT_LE(box.right - box.left + 1, 24);
  }
}

// The wordmark must fit inside the About button's bevel (142 x 42 less the
// frame and the bevel on each side).
TEST(ReaderFonts, LogoWordmarkFitsTheAboutButton) {
  const Font& f = *logoFont();
  const InkBox box = inkOf(f, 1);
  ASSERT_FALSE(box.empty());
  EXPECT_LE(f.glyphFor(1).advance, 142 - 4);
  EXPECT_LE(f.height(), 42 - 4);
  EXPECT_GE(box.right - box.left + 1, 100) << "the wordmark should fill the button";
  EXPECT_TRUE(inkOf(f, 0).empty());
}

}  // namespace
