#include "graphics/driver_state.h"
#include "reader/reader_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "reader/bar_button.h"
#include "reader/bevel_panel.h"
#include "reader/input_catcher.h"
#include "reader/reader_commands.h"
#include "screen_pieces_fixture.h"
#include "views/drawing.h"
#include "views/window.h"
#include "views/window_system.h"
#include "widgets/label.h"

namespace nuvra {
namespace {

// The layout built into the application view, which has the Reader's size
// (the desktop below the menu bar), and painted.
class LayoutTest : public ScreenPiecesFixture {
 protected:
  void SetUp() override {
    ScreenPiecesFixture::SetUp();
    rqm::windowSystem.colorScheme[rqm::SchemePushButtonOutline] = vistel::driver.colors.red;
    rqm::windowSystem.colorScheme[rqm::SchemeWindowOutline] = vistel::driver.colors.magenta;
    rqm::windowSystem.colorScheme[rqm::SchemeWindowInterior] = vistel::driver.colors.lightGreen;
    layout = buildReaderLayout(app);
    redraw(app);
    top = app->bounds.y1;
  }
  // A point given relative to the Reader's view.
  ::testing::AssertionResult at(int x, int y, int16_t c) const { return pixelIs(x, y + top, c); }

  ReaderLayout layout;
  int top = 0;
};

TEST_F(LayoutTest, ElementsSitWhereTheTablePutsThem) {
  EXPECT_EQ(app->bounds, vistel::makeRect(0, 21, 640, 480)) << "the Reader's view";
  struct Case {
    const char* name;
    const rqm::View* view;
    vistel::Rect rect;  // relative to the Reader's view
  };
  const int16_t barHeight = static_cast<int16_t>(app->size.y - 398);
  std::vector<Case> cases = {
      {"title panel", layout.titlePanel, vistel::makeRect(15, 14, 625, 42)},
      {"title text", layout.titleText, vistel::makeRect(17, 17, 623, 39)},
      {"page area", layout.pageArea, vistel::makeRect(15, 48, 625, 398)},
      {"page interior", layout.pageArea->interior, vistel::makeRect(16, 49, 624, 397)},
      {"input catcher", layout.inputCatcher, vistel::makeRect(15, 48, 625, 398)},
      {"button bar", layout.buttonBar, vistel::makeRect(15, 398, 625, 398 + barHeight)},
      {"inner view", layout.buttonBarInner, vistel::makeRect(15, 398, 625, 398 + barHeight)},
      {"button box", layout.buttonBox, vistel::makeRect(15, 404, 473, 446)},
      {"About button", layout.aboutButton, vistel::makeRect(483, 404, 625, 446)},
  };
  for (int i = 0; i < 7; ++i) {
    const int x = 18 + 65 * i;
    cases.push_back({"bar button", layout.barButtons[i], vistel::makeRect(x, 407, x + 62, 443)});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.view, nullptr);
    EXPECT_EQ(c.view->bounds,
              vistel::makeRect(c.rect.x1, c.rect.y1 + top, c.rect.x2, c.rect.y2 + top));
  }
  EXPECT_TRUE(layout.caret->hidden);
  EXPECT_EQ(layout.caret->size, (vistel::Point{0, 0}));
  EXPECT_FALSE(layout.inputCatcher->opaque) << "the page shows through the catcher";
  EXPECT_FALSE(layout.inputCatcher->active);
}

// The same positions seen on the screen: each element's corners in its own
// colour and the colour around it just outside.
TEST_F(LayoutTest, ScreenShowsPanelPageAreaAndButtons) {
  // Title panel: raised bevel on lightGray; the Reader paints nothing itself here.
  EXPECT_TRUE(at(15, 14, vistel::driver.colors.white));
  EXPECT_TRUE(at(624, 14, vistel::driver.colors.white));
  EXPECT_TRUE(at(15, 41, vistel::driver.colors.white));
  EXPECT_TRUE(at(624, 41, vistel::driver.colors.black));
  EXPECT_TRUE(at(16, 15, vistel::driver.colors.lightGray));
  EXPECT_TRUE(at(623, 40, vistel::driver.colors.lightGray));
  // Page area: the one-pixel frame, then the interior.
  EXPECT_TRUE(at(15, 48, vistel::driver.colors.magenta));
  EXPECT_TRUE(at(624, 397, vistel::driver.colors.magenta));
  EXPECT_TRUE(at(16, 49, vistel::driver.colors.lightGreen));
  EXPECT_TRUE(at(623, 396, vistel::driver.colors.lightGreen));
  // Button box: cyan round the buttons.
  EXPECT_TRUE(at(15, 404, vistel::driver.colors.cyan));
  EXPECT_TRUE(at(472, 445, vistel::driver.colors.cyan));
  EXPECT_FALSE(at(473, 445, vistel::driver.colors.cyan)) << "the box is 458 wide";
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const int x = 18 + 65 * i;
    EXPECT_TRUE(at(x - 1, 407, vistel::driver.colors.cyan));
    EXPECT_TRUE(at(x, 407, vistel::driver.colors.red));
    EXPECT_TRUE(at(x + 61, 442, vistel::driver.colors.red));
    EXPECT_TRUE(at(x + 62, 442, vistel::driver.colors.cyan));
    EXPECT_TRUE(at(x + 61, 443, vistel::driver.colors.cyan));
    EXPECT_TRUE(at(x + 1, 408, vistel::driver.colors.white)) << "raised bevel";
  }
  EXPECT_TRUE(at(483, 404, vistel::driver.colors.red));
  EXPECT_TRUE(at(624, 445, vistel::driver.colors.red));
  EXPECT_GT(count(layout.aboutButton->bounds, vistel::driver.colors.blue), 300) << "the wordmark";
}

// Creation order is painting order: panel, page area, catcher over it, bar.
TEST_F(LayoutTest, ViewsAreCreatedInTableOrder) {
  std::vector<const rqm::View*> children;
  for (const rqm::View* v = app->firstChild; v != nullptr; v = v->next)
    children.push_back(v);
  const std::vector<const rqm::View*> expected = {
      layout.titlePanel, layout.pageArea, layout.inputCatcher, layout.buttonBar, layout.caret};
  EXPECT_EQ(children, expected);
  EXPECT_EQ(layout.titlePanel->firstChild, layout.titleText);
  EXPECT_EQ(layout.buttonBar->firstChild, layout.buttonBarInner);
  EXPECT_EQ(layout.buttonBarInner->firstChild, layout.buttonBox);
  EXPECT_EQ(layout.buttonBox->next, layout.aboutButton);
  const rqm::View* b = layout.buttonBox->firstChild;
  for (BarButton* want : layout.barButtons) {
    EXPECT_EQ(b, want);
    b = b != nullptr ? b->next : nullptr;
  }
  EXPECT_EQ(b, nullptr);
}

// Clicking each button in turn delivers its command to the Reader's view.
TEST_F(LayoutTest, ButtonsGiveTheirCommandsWithTheirGlyphs) {
  const std::vector<uint8_t> glyphs = {1, 2, 3, 5, 6, 4, 17};
  for (size_t i = 0; i < layout.barButtons.size(); ++i) {
    EXPECT_EQ(layout.barButtons[i]->glyph(), glyphs[i]) << i;
    EXPECT_EQ(layout.barButtons[i]->font, vistel::barIconFont());
    click(18 + 65 * static_cast<int>(i) + 31, top + 407 + 18);
  }
  EXPECT_EQ(layout.aboutButton->font, vistel::logoFont());
  EXPECT_EQ(layout.aboutButton->glyph(), 1);
  click(550, top + 425);
  runUntilQuiet();
  const std::vector<int32_t> expected = {CmdGoFirst, CmdGoPrev,  CmdGoNext,  CmdReturn,
                                         CmdHelp,    CmdReqBack, CmdProceed, CmdAbout};
  EXPECT_EQ(app->received, expected);
}

// The catcher refuses presses on the page only while active; otherwise the
// press reaches the page area, which absorbs it.
TEST_F(LayoutTest, InputCatcherRefusesPressesOnlyWhileActive) {
  click(300, top + 200);
  runUntilQuiet();
  EXPECT_TRUE(app->received.empty());
  layout.inputCatcher->active = true;
  click(300, top + 200);
  click(50, top + 425);  // the bar is not covered
  runUntilQuiet();
  EXPECT_EQ(app->received, (std::vector<int32_t>{CmdRefuse, CmdGoFirst}));
  EXPECT_EQ(layout.inputCatcher->handle(rqm::MsgKey), rqm::MsgNotHandled);
}

TEST_F(LayoutTest, TitleIsCentredInBlue) {
  layout.titleText->setText("Storia di Roma", 0);
  rqm::redraw(layout.titleText);
  int left = 640, right = -1;
  for (int y = 17; y < 39; ++y) {
    for (int x = 17; x < 623; ++x) {
      if (pixel(x, y + top) != vistel::driver.colors.blue) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  ASSERT_LE(left, right) << "no title drawn";
  EXPECT_LE(std::abs((left + right) / 2 - 320), 2) << "ink from " << left << " to " << right;
}

// The Reader's own draw: the cyan field inset by 8 and 6, lines just outside
// its top and left edges and two pixels inside its bottom and right edges.
TEST_F(LayoutTest, BackdropFillsTheInsetFieldWithItsLines) {
  const vistel::Rect b = app->bounds;  // (0, 21) to (640, 480)
  drawReaderBackdrop(b);
  struct Case {
    int x, y;
    int16_t colour;
  };
  const Case cases[] = {
      {8, 27, vistel::driver.colors.cyan},         {631, 473, vistel::driver.colors.cyan},
      {100, 27, vistel::driver.colors.cyan},       {8, 100, vistel::driver.colors.cyan},
      {7, 26, vistel::driver.colors.lightGray},    {630, 26, vistel::driver.colors.lightGray},
      {7, 472, vistel::driver.colors.lightGray},   {630, 472, vistel::driver.colors.lightGray},
      {300, 26, vistel::driver.colors.lightGray},  {7, 300, vistel::driver.colors.lightGray},
      {300, 472, vistel::driver.colors.lightGray}, {630, 300, vistel::driver.colors.lightGray},
      {631, 300, vistel::driver.colors.cyan},      {300, 473, vistel::driver.colors.cyan},
      {629, 300, vistel::driver.colors.cyan},      {300, 471, vistel::driver.colors.cyan},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(pixelIs(c.x, c.y, c.colour));
  EXPECT_FALSE(pixelIs(6, 100, vistel::driver.colors.cyan)) << "nothing is drawn outside the lines";
  EXPECT_FALSE(pixelIs(632, 100, vistel::driver.colors.cyan));
  EXPECT_FALSE(pixelIs(100, 474, vistel::driver.colors.cyan));
}

}  // namespace
}  // namespace nuvra
