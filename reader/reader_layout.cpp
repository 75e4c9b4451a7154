/*
 * Builds the views of the reader's screen from the constants in the header and paints the field
 * behind them. buildReaderLayout nests the views by passing each its parent, and returns plain
 * pointers for the Reader to reach them later. A table pairs each bar button's glyph with the
 * command it sends. drawReaderBackdrop works apart from the views, on the bounds it is given.
 */
#include "reader/reader_layout.h"

#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "graphics/palette.h"
#include "graphics/primitives.h"
#include "reader/bar_button.h"
#include "reader/bevel_panel.h"
#include "reader/input_catcher.h"
#include "reader/reader_commands.h"
#include "views/drawing.h"
#include "views/window.h"
#include "widgets/label.h"

namespace nuvra {

namespace rl = reader_layout;

namespace {

struct BarButtonSpec {
  uint8_t glyph;
  int32_t command;
};

// The order must stay that of BarButtonIndex, since updateMenus enables these buttons by index.
// Glyph numbers follow another order: GlyphReqBack is 4 but sits at index 5.
constexpr std::array<BarButtonSpec, kBarButtonCount> kBarButtons{{
    {rl::GlyphGoFirst, CmdGoFirst},
    {rl::GlyphGoPrev, CmdGoPrev},
    {rl::GlyphGoNext, CmdGoNext},
    {rl::GlyphReturn, CmdReturn},
    {rl::GlyphHelp, CmdHelp},
    {rl::GlyphReqBack, CmdReqBack},
    {rl::GlyphProceed, CmdProceed},
}};

}  // namespace

ReaderLayout buildReaderLayout(rqm::View* reader) {
  ReaderLayout l;
  l.titlePanel = new BevelPanel(reader, rl::kTitlePanelOrigin, rl::kTitlePanelSize,
                                vistel::driver.colors.lightGray, vistel::driver.colors.white,
                                vistel::driver.colors.black);
  l.titleText = new rqm::Label(l.titlePanel, rl::kTitleTextOrigin, rl::kTitleTextSize);
  l.titleText->alignment = vistel::AlignCentre;
  l.titleText->textColor = vistel::driver.colors.blue;
  l.pageArea = new rqm::Window(reader, rl::kPageAreaOrigin, rl::kPageAreaSize);
  // Covers exactly the page area and is created after it, so it lies above the page. The waits
  // switch it on and off.
  l.inputCatcher = new InputCatcher(reader, rl::kPageAreaOrigin, rl::kPageAreaSize);

  // The bar takes what is left below y 398: a reader 450 high gives 52. The button box ends 48
  // down in the bar, so it needs a reader at least 446 high.
  const vistel::Point barSize{rl::kButtonBarWidth,
                              static_cast<int16_t>(reader->size.y - rl::kButtonBarY)};
  l.buttonBar = new rqm::View(reader, vistel::Point{rl::kButtonBarX, rl::kButtonBarY}, barSize);
  l.buttonBarInner = new rqm::View(l.buttonBar, vistel::Point{}, barSize);
  l.buttonBox = new rqm::View(l.buttonBarInner, rl::kButtonBoxOrigin, rl::kButtonBoxSize);
  l.buttonBox->setBackground(vistel::driver.colors.cyan);
  for (size_t i = 0; i < kBarButtonCount; ++i) {
    // The first button starts at x 3 and the seventh at 3 + 65 * 6 = 393; it ends at 455, leaving
    // 3 pixels in the box of 458.
    const vistel::Point origin{static_cast<int16_t>(rl::kBarButtonX + rl::kBarButtonStep * i),
                               rl::kBarButtonY};
    l.barButtons[i] = new BarButton(l.buttonBox, origin, rl::kBarButtonSize, vistel::barIconFont(),
                                    kBarButtons[i].glyph, kBarButtons[i].command);
  }
  // The logo glyph has the same number as GlyphGoFirst; only the font passed here tells them
  // apart.
  l.aboutButton = new BarButton(l.buttonBarInner, rl::kAboutButtonOrigin, rl::kAboutButtonSize,
                                vistel::logoFont(), rl::GlyphLogo, CmdAbout);

  l.caret = new rqm::View(reader, vistel::Point{}, vistel::Point{});
  rqm::hide(l.caret, false);
  return l;
}

// The fill comes first because the right and bottom lines lie inside the field and would be
// painted over. With a field from 8,6 to 632,444 the lines run at x 7 and 630 and at y 5 and 442.
void drawReaderBackdrop(const vistel::Rect& bounds) {
  vistel::Rect field = bounds;
  vistel::inset(field, rl::kBackdropInsetX, rl::kBackdropInsetY);
  vistel::setColor(vistel::driver.colors.cyan);
  vistel::fillRect(field);
  vistel::setColor(vistel::driver.colors.lightGray);
  const auto left = static_cast<int16_t>(field.x1 - 1);
  const auto top = static_cast<int16_t>(field.y1 - 1);
  const auto right = static_cast<int16_t>(field.x2 - 2);
  const auto bottom = static_cast<int16_t>(field.y2 - 2);
  vistel::drawLine(left, top, right, top);
  vistel::drawLine(left, top, left, bottom);
  vistel::drawLine(left, bottom, right, bottom);
  vistel::drawLine(right, top, right, bottom);
}

}  // namespace nuvra
