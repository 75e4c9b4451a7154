#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "graphics/draw_state.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "graphics/font_saver.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "menu_fixture.h"
#include "views/color_scheme.h"
#include "views/window_system.h"

namespace rqm {
namespace {

using Ink = std::set<std::pair<int, int>>;  // (x, y) relative to an origin

class MenuItemPixels : public MenuTest {
 public:
  // The pixels of colour ink inside r, relative to (ox, oy).
  Ink inkIn(const vistel::Rect& r, int ox, int oy, uint8_t ink) const {
    Ink out;
    for (int y = r.y1; y < r.y2; ++y) {
      for (int x = r.x1; x < r.x2; ++x) {
        if (pixel(x, y) == ink) out.insert({x - ox, y - oy});
      }
    }
    return out;
  }
  // Draws text on a blank patch of the desktop with its baseline start at
  // (ox, oy) (or its end there, when rightAligned) and gives its pixels.
  Ink reference(const char* text, bool rightAligned, uint8_t ink, const vistel::Font* font) {
    const vistel::FontSaver saver(font);
    const vistel::Rect patch{10, 380, 300, 420};
    vistel::setColor(15);
    vistel::fillRect(patch);
    const int16_t ox = 150, oy = 400;
    vistel::setColor(ink);
    vistel::moveTo(rightAligned ? static_cast<int16_t>(ox - vistel::textWidth(text)) : ox, oy);
    vistel::drawText(text);
    return inkIn(patch, ox, oy, ink);
  }
  static int baseline(const MenuItem* item) {
    return item->bounds.y1 + vistel::driver.defaultFont->leading() +
           vistel::driver.defaultFont->ascent() + 1;
  }
  void openMenu(uint16_t altKey) {
    key(altKey);
    runUntilQuiet();
  }
};

TEST_F(MenuItemPixels, DisabledCaptionIsGreyAndHasNoUnderline) {
  openMenu(kWordAltF);
  ASSERT_EQ(file->subMenu->hidden, 0);
  const uint8_t ink = static_cast<uint8_t>(windowSystem.colorScheme[SchemeMenuCaption]);
  struct Case {
    const MenuItem* item;
    bool grey;
  };
  for (const Case& c : {Case{open, false}, Case{restart, true}, Case{resume, true}}) {
    SCOPED_TRACE(c.item->caption);
    int onEven = 0, onOdd = 0;
    for (const auto& [x, y] : inkIn(c.item->bounds, 0, 0, ink))
      ((x + y) % 2 == 0 ? onEven : onOdd)++;
    EXPECT_GT(onOdd, 20);
    if (c.grey) {
      EXPECT_EQ(onEven, 0) << "grey text keeps only one phase of the checkerboard";
    } else {
      EXPECT_GT(onEven, 20);
    }
  }
  // The underline row under the hot letter: a full line when enabled, empty
  // when disabled (a capital letter has no ink below its baseline).
  const auto underline = [&](const MenuItem* item) {
    const int y = baseline(item) + vistel::driver.defaultFont->descent() - 2;
    const int x = item->bounds.x1 + item->markWidth;
    return inkIn(vistel::makeRect(
                     x, y, x + vistel::charWidth(static_cast<uint8_t>(item->hotLetter)), y + 1),
                 x, y, ink)
        .size();
  };
  EXPECT_EQ(underline(open), static_cast<size_t>(vistel::charWidth('A')));
  EXPECT_EQ(underline(resume), 0u);
}

TEST_F(MenuItemPixels, CheckMarkAndShortcutText) {
  openMenu(kWordAltV);
  ASSERT_EQ(go->subMenu->hidden, 0);
  const uint8_t ink = static_cast<uint8_t>(windowSystem.colorScheme[SchemeMenuCaption]);
  const auto markColumn = [&](const MenuItem* item) {
    const vistel::Rect r = vistel::makeRect(item->bounds.x1, item->bounds.y1,
                                            item->bounds.x1 + item->markWidth, item->bounds.y2);
    return inkIn(r, item->bounds.x1, baseline(item), ink);
  };
  const char mark[2] = {static_cast<char>(kCheckMarkChar), '\0'};
  const Ink drawnMark = markColumn(marked);
  EXPECT_FALSE(drawnMark.empty());
  EXPECT_EQ(drawnMark, reference(mark, false, ink, vistel::driver.defaultFont))
      << "character 31 of the font";
  EXPECT_TRUE(markColumn(next).empty()) << "no mark on an item of value 0";

  // The shortcut ends markWidth pixels left of the item's right edge; for
  // "Pagina Successiva" it is the tab glyph itself.
  const int right = next->bounds.x2 - next->markWidth;
  const vistel::Rect tail = vistel::makeRect(right - vistel::charWidth('\t'), next->bounds.y1,
                                             next->bounds.x2, next->bounds.y2);
  EXPECT_EQ(inkIn(tail, right, baseline(next), ink),
            reference("\t", true, ink, vistel::driver.defaultFont));
}

}  // namespace
}  // namespace rqm
