#include "reader/bar_button.h"
#include "graphics/driver_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "graphics/font.h"
#include "reader/reader_commands.h"
#include "screen_pieces_fixture.h"
#include "views/drawing.h"
#include "views/window_system.h"

namespace nuvra {
namespace {

bool stripBit(const vistel::Font& f, int row, int column) {
  return (f.strip()[row * f.rowBytes() + column / 8] >> (7 - column % 8)) & 1;
}

// Columns and rows of a glyph's ink, relative to the pen and the cell's top.
struct InkBox {
  int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
  bool empty() const { return right < left; }
};

InkBox inkOf(const vistel::Font& f, uint8_t code) {
  const vistel::GlyphEntry e = f.glyphFor(code);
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
    const vistel::Font* font;
    const char* name;
    int first, last, height;
  };
  const Case cases[] = {{vistel::barIconFont(), "Untitled", 0, 126, 28},
                        {vistel::logoFont(), "Nuvra logo", 0, 2, 33}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.font->name(), c.name);
    EXPECT_EQ(c.font->firstChar(), c.first);
    EXPECT_EQ(c.font->lastChar(), c.last);
    EXPECT_EQ(c.font->height(), c.height);
    EXPECT_EQ(c.font->ascent() + c.font->descent(), c.height);
    const vistel::BuiltinFontBytes b = vistel::builtinFontBytes(c.font);
    ASSERT_NE(b.data, nullptr);
    EXPECT_TRUE(vistel::isValidFont(b.data, b.size));
  }
}

// Every code of the icon font draws something (no missing glyphs); only the
// buttons' seven codes have ink, each a 20-24 pixel pictogram centred in its
// advance and in the cell.
TEST(ReaderFonts, IconFontHasTheSevenCentredIconsAndBlanksElsewhere) {
  const vistel::Font& f = *vistel::barIconFont();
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
  const vistel::Font& f = *vistel::logoFont();
  const InkBox box = inkOf(f, 1);
  ASSERT_FALSE(box.empty());
  EXPECT_LE(f.glyphFor(1).advance, 142 - 4);
  EXPECT_LE(f.height(), 42 - 4);
  EXPECT_GE(box.right - box.left + 1, 100) << "the wordmark should fill the button";
  EXPECT_TRUE(inkOf(f, 0).empty());
}

class BarButtonTest : public ScreenPiecesFixture {
 protected:
  void SetUp() override {
    ScreenPiecesFixture::SetUp();
    // A colour of its own, so that the frame is told from the bevel's black.
    rqm::windowSystem.colorScheme[rqm::SchemePushButtonOutline] = vistel::driver.colors.red;
  }
};

// Every look of the button, pixel by pixel: the frame in scheme entry 5, the
// bevel (sunken while pressed), the darkGray and lightGray checkerboard, the
// glyph centred in blue with its white (pressed: lightCyan) shadow one pixel
// down and right, the whole glyph one pixel further while pressed, the
// disabled glyph through the checkerboard without a shadow, and the focus
// frame round the glyph.
TEST_F(BarButtonTest, DrawsEveryState) {
  struct Case {
    const char* name;
    const vistel::Font* font;
    uint8_t glyph;
    vistel::Point size;
    int16_t value, held, enabled, focused;
  };
  const Case cases[] = {
      {"normal", vistel::barIconFont(), 3, {62, 36}, 0, 0, 1, 0},
      {"on", vistel::barIconFont(), 3, {62, 36}, 1, 0, 1, 0},
      {"held down", vistel::barIconFont(), 17, {62, 36}, 0, 1, 1, 0},
      {"disabled", vistel::barIconFont(), 4, {62, 36}, 0, 0, 0, 0},
      {"focused", vistel::barIconFont(), 6, {62, 36}, 0, 0, 1, 1},
      {"About", vistel::logoFont(), 1, {142, 42}, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* b = new BarButton(app, vistel::Point{101, 90}, c.size, c.font, c.glyph, CmdGoNext);
    b->value = c.value;
    b->pressed = c.held;
    b->enabled = c.enabled;
    b->focused = c.focused;
    rqm::redraw(b);
    const bool down = c.value == 1 || c.held == 1;
    const vistel::Rect o = b->bounds;
    EXPECT_EQ(b->drawnPressed, down ? 1 : 0);

    EXPECT_TRUE(pixelIs(o.x1, o.y1, vistel::driver.colors.red));
    EXPECT_TRUE(pixelIs(o.x2 - 1, o.y2 - 1, vistel::driver.colors.red));
    EXPECT_TRUE(pixelIs(o.x1 + 1, o.y1 + 1,
                        down ? vistel::driver.colors.black : vistel::driver.colors.white));
    EXPECT_TRUE(pixelIs(o.x2 - 2, o.y2 - 2,
                        down ? vistel::driver.colors.white : vistel::driver.colors.black));
    const vistel::Rect inner = vistel::makeRect(o.x1 + 2, o.y1 + 2, o.x2 - 2, o.y2 - 2);
    for (int x = inner.x1; x < inner.x1 + 4; ++x) {
      for (int y = inner.y1; y < inner.y1 + 2; ++y)
        EXPECT_TRUE(pixelIs(
            x, y,
            (x + y) % 2 == 0 ? vistel::driver.colors.lightGray : vistel::driver.colors.darkGray));
    }

    const vistel::Font& f = *c.font;
    const vistel::GlyphEntry e = f.glyphFor(c.glyph);
    const int shift = down ? 1 : 0;
    const int penX = inner.x1 + (inner.width() - e.advance) / 2 + shift;
    const int top = inner.y1 + (inner.height() - f.height()) / 2 + shift;
    int inked = 0;
    for (int row = 0; row < f.height(); ++row) {
      for (int col = 0; col < e.width; ++col) {
        if (!glyphInk(f, c.glyph, row, col)) continue;
        ++inked;
        const int x = penX + e.leftOffset + col;
        const int y = top + row;
        if (c.enabled || (x + y) % 2 == 0) {
          ASSERT_TRUE(pixelIs(x, y, vistel::driver.colors.blue))
              << "glyph row " << row << " column " << col;
        } else {
          ASSERT_NE(pixel(x, y), vistel::driver.colors.blue)
              << "disabled glyph drawn solid at " << x << ", " << y;
        }
        if (!glyphInk(f, c.glyph, row + 1, col + 1)) {
          const int16_t shadow = !c.enabled ? -1
                                 : down     ? vistel::driver.colors.lightCyan
                                            : vistel::driver.colors.white;
          if (shadow >= 0) {
            ASSERT_TRUE(pixelIs(x + 1, y + 1, shadow)) << "shadow of row " << row;
          } else {
            ASSERT_NE(pixel(x + 1, y + 1), vistel::driver.colors.white)
                << "a disabled glyph has no shadow";
          }
        }
      }
    }
    EXPECT_GT(inked, 50);

    // The focus frame: the glyph's cell grown by 3 left and right and by 2 at the top.
    const vistel::Rect focus =
        vistel::makeRect(penX - 3, top - 2, penX + e.advance + 3, top + f.height());
    if (c.focused) {
      for (int y = focus.y1; y < focus.y2; ++y) {
        EXPECT_TRUE(pixelIs(focus.x1, y, vistel::driver.colors.red));
        EXPECT_TRUE(pixelIs(focus.x2 - 1, y, vistel::driver.colors.red));
      }
      EXPECT_TRUE(pixelIs(focus.x1 + 5, focus.y1, vistel::driver.colors.red));
      EXPECT_TRUE(pixelIs(focus.x1 + 5, focus.y2 - 1, vistel::driver.colors.red));
    } else {
      EXPECT_EQ(count(inner, vistel::driver.colors.red), 0) << "no focus frame";
    }
    b->destroy(rqm::DestroyDefault);
  }
}

// The button answers its command when clicked, and not when disabled.
TEST_F(BarButtonTest, ClickAnswersTheCommandUnlessDisabled) {
  auto* b = new BarButton(app, vistel::Point{101, 90}, vistel::Point{62, 36}, vistel::barIconFont(),
                          2, CmdGoPrev);
  click(130, 120);
  runUntilQuiet();
  EXPECT_EQ(app->received, std::vector<int32_t>{CmdGoPrev});
  EXPECT_FALSE(b->drawnPressed) << "released after the click";
  app->received.clear();
  b->setEnabled(false, true);
  click(130, 120);
  runUntilQuiet();
  EXPECT_TRUE(app->received.empty());
}

}  // namespace
}  // namespace nuvra
