/*
 * Drives the menu bar, its pop-ups and their items with simulated keys and mouse moves, and checks
 * what comes out: commands and keys at the application, the dispatcher's focus and modal view,
 * layout and some pixels. The tests built on MenuTest enter input, call runUntilQuiet to let the
 * event loop work it off, and then read the state. The cases of a table share one set of menus, so
 * each must leave them closed for the next. The last two tests start and stop a headless machine
 * and window system of their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "graphics/text.h"
#include "menu_fixture.h"
#include "uibase/keys.h"
#include "views/color_scheme.h"
#include "views/window_system.h"

namespace rqm {
namespace {

TEST_F(MenuTest, KeysChooseCommandsAndCloseTheMenus) {
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;
    std::vector<int32_t> commands;  // reaching the application
    std::vector<uint16_t> appKeys;  // keys the menus let through
  };
  // In File the selectable items are reached in the order 100, 101, 120, and in Vai 200 comes
  // before 202. So Alt+F, Right, Down, Enter lights 100, moves over to Vai with 200 lit, steps to
  // 202 and chooses it. Alt+F, Down, Down goes 100, 101, 120, because the disabled items between
  // the last two are passed over.
  const Case cases[] = {
      {"F10 lights File, Enter opens it, Enter chooses its first item",
       {kWordF10, kWordEnter, kWordEnter},
       {100},
       {}},
      {"Down opens the lit entry; Down skips the separator",
       {kWordF10, kWordDown, kWordDown, kWordEnter},
       {101},
       {}},
      {"Down skips both disabled items", {kWordAltF, kWordDown, kWordDown, kWordEnter}, {120}, {}},
      {"Up wraps from the first item to the last", {kWordAltF, kWordUp, kWordEnter}, {120}, {}},
      {"End and Home",
       {kWordAltF, kWordEnd, kWordEnter, kWordAltF, kWordEnd, kWordHome, kWordEnter},
       {120, 100},
       {}},
      {"a hot letter chooses its item", {kWordAltF, kWordA}, {101}, {}},
      {"Alt+V opens Vai", {kWordAltV, kWordEnter}, {200}, {}},
      {"Right carries the open pop-up along",
       {kWordAltF, kWordRight, kWordDown, kWordEnter},
       {202},
       {}},
      {"Right on the last entry wraps to the first",
       {kWordAltV, kWordRight, kWordEnter},
       {100},
       {}},
      {"Left from the first entry wraps to the last",
       {kWordAltF, kWordLeft, kWordEnter},
       {200},
       {}},
      {"with the bar active a plain hot letter opens its entry",
       {kWordF10, kWordV, kWordEnter},
       {200},
       {}},
      {"a disabled item's hot letter is refused and goes on", {kWordAltF, kWordR}, {}, {'r'}},
      {"Esc closes pop-up and bar together; the next Esc is the application's",
       {kWordAltF, kWordEsc, kWordEsc},
       {},
       {KeyEsc}},
      {"Esc after F10", {kWordF10, kWordRight, kWordEsc}, {}, {}},
      {"keys pass through a closed bar",
       {kWordF, kWordLeft, kWordHome, kWordAltX},
       {},
       {'f', KeyLeft, KeyHome, 0x2D00}},
      {"a key no panel wants closes the menus and goes on", {kWordAltF, kWordAltX}, {}, {0x2D00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The application object lives through the whole table, so both logs must be emptied or a case
    // would also see the results of those before it.
    app->commands.clear();
    app->keys.clear();
    for (uint16_t k : c.keys)
      key(k);
    runUntilQuiet();
    EXPECT_EQ(app->commands, c.commands);
    // The comparison is exact in both directions: a key the menus use must not show up here, and a
    // key they refuse must arrive once. With Alt+F, Esc, Esc the first Esc is used up by closing,
    // so a single KeyEsc is expected.
    EXPECT_EQ(app->keys, c.appKeys);
    // Besides being a check, this guarantees the starting point of the next case, whose first key
    // assumes closed menus.
    expectClosed();
  }
}

TEST_F(MenuTest, ActiveBarLightsOneEntryAndShowsAtMostItsPopup) {
  // The same dispatcher is read after each step; focus tells which entry or item is lit, and modal
  // stays on the bar even while a pop-up is open.
  EventDispatcher* d = currentDispatcher();
  key(kWordF10);
  runUntilQuiet();
  EXPECT_EQ(d->focus, file) << "F10 lights the first entry";
  EXPECT_TRUE(file->subMenu->hidden) << "and opens no pop-up";
  EXPECT_EQ(d->modal, bar);

  key(kWordRight);
  runUntilQuiet();
  EXPECT_EQ(d->focus, go);
  // The entry that was left must give up its own focused flag too; checking the dispatcher alone
  // would miss two entries drawn as lit.
  EXPECT_FALSE(file->focused);
  EXPECT_TRUE(go->subMenu->hidden) << "no pop-up was open, none opens";

  key(kWordDown);
  runUntilQuiet();
  EXPECT_FALSE(go->subMenu->hidden);
  // Opening a pop-up moves the focus from the entry to the pop-up's first item, so from here on
  // focus names an item and no longer go or file.
  EXPECT_EQ(d->focus, first);

  key(kWordLeft);
  runUntilQuiet();
  EXPECT_TRUE(go->subMenu->hidden);
  EXPECT_FALSE(file->subMenu->hidden) << "the pop-up follows to the new entry";
  EXPECT_EQ(d->focus, about);
  EXPECT_EQ(d->modal, bar);
  EXPECT_FALSE(go->focused);

  key(kWordEsc);
  runUntilQuiet();
  expectClosed();
}

// A drag is a press on an entry followed by moves with the button held, and the release decides; a
// click releases on the entry itself and leaves the pop-up open for a second click.
TEST_F(MenuTest, MousePathsThroughTheMenus) {
  struct Case {
    const char* what;
    // The input functions capture nothing and get the fixture as a parameter, so they read the
    // item positions when they run, not when the table is built.
    std::function<void(MenuTest&)> input;
    std::vector<int32_t> commands;
  };
  const std::vector<Case> cases = {
      {"press on File, drag to an item, release on it",
       [](MenuTest& t) {
         t.moveTo(centre(t.file));
         t.press();
         t.moveTo(centre(t.about));
         t.moveTo(centre(t.open));
         t.release();
       },
       {101}},
      {"drag across the bar to Vai and down its pop-up",
       [](MenuTest& t) {
         t.moveTo(centre(t.file));
         t.press();
         // Crossing to another entry with the button down must switch pop-ups, otherwise the next
         // move would find no item of Vai under the mouse.
         t.moveTo(centre(t.go));
         t.moveTo(centre(t.next));
         t.release();
       },
       {202}},
      {"release on a disabled item gives nothing",
       [](MenuTest& t) {
         t.moveTo(centre(t.file));
         t.press();
         t.moveTo(centre(t.restart));
         t.release();
       },
       {}},
      {"a disabled item keeps the drag going",
       [](MenuTest& t) {
         t.moveTo(centre(t.file));
         t.press();
         // The disabled item is passed on the way to quit; it must neither end the drag nor be
         // chosen, so the result is 120 alone.
         t.moveTo(centre(t.resume));
         t.moveTo(centre(t.quit));
         t.release();
       },
       {120}},
      {"release outside the menus gives nothing",
       [](MenuTest& t) {
         t.moveTo(centre(t.file));
         t.press();
         t.moveTo(centre(t.open));
         t.moveTo(vistel::Point{400, 300});
         t.release();
       },
       {}},
      {"release on the pop-up's frame gives nothing",
       [](MenuTest& t) {
         t.moveTo(centre(t.file));
         t.press();
         // The first item starts one pixel below the top of the pop-up, so this point, in the
         // item's column but on the pop-up's top row, hits the frame and no item.
         t.moveTo(vistel::Point{t.about->bounds.x1, t.file->subMenu->bounds.y1});
         t.release();
       },
       {}},
      {"a click on the entry leaves the pop-up open; a click outside closes it",
       [](MenuTest& t) {
         t.moveTo(centre(t.file));
         t.press();
         t.release();
         t.moveTo(vistel::Point{400, 300});
         t.press();
         t.release();
       },
       {}},
      {"a click on the entry, then a click on an item",
       [](MenuTest& t) {
         t.moveTo(centre(t.go));
         t.press();
         t.release();
         t.moveTo(centre(t.first));
         t.press();
         t.release();
       },
       {200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app->commands.clear();
    // Presses are counted per case, like the commands, because a click outside the menus has to
    // close them without being passed on to the application.
    app->presses = 0;
    c.input(*this);
    runUntilQuiet();
    EXPECT_EQ(app->commands, c.commands);
    EXPECT_EQ(app->presses, 0) << "no press reaches the application while the menus are open";
    expectClosed();
  }
}

TEST_F(MenuTest, PressOnAnEntryOpensItsPopupWithTheFirstItemLit) {
  moveTo(centre(file));
  press();
  release();
  runUntilQuiet();
  EXPECT_FALSE(file->subMenu->hidden);
  EXPECT_EQ(currentDispatcher()->focus, about);
  EXPECT_EQ(currentDispatcher()->modal, bar);
  // The pop-up is painted under its entry: its frame and the lit first item.
  const vistel::Rect r = file->subMenu->bounds;
  // The bottom edge of a rectangle is exclusive, so equal values mean that the pop-up touches its
  // entry with neither a gap nor an overlap.
  EXPECT_EQ(r.y1, file->bounds.y2);
  EXPECT_EQ(pixel(r.x1, r.y1 + 5), windowSystem.colorScheme[SchemeMenuLines]);
  // One pixel inside the corner lies left of the caption, which starts markWidth further in, so
  // the item's fill colour is read and not a letter.
  EXPECT_EQ(pixel(about->bounds.x1 + 1, about->bounds.y1 + 1),
            windowSystem.colorScheme[SchemeMenuHighlight]);
  EXPECT_EQ(pixel(open->bounds.x1 + 1, open->bounds.y1 + 1),
            windowSystem.colorScheme[SchemeMenuBackground]);

  // Closing repaints what was under the pop-up.
  moveTo(vistel::Point{400, 300});
  press();
  release();
  runUntilQuiet();
  expectClosed();
  for (vistel::Point p : {vistel::Point{r.x1, static_cast<int16_t>(r.y1 + 5)},
                          vistel::Point{r.x1, static_cast<int16_t>(r.y1 + 6)}}) {
    // The desktop is a checkerboard in which an even x + y takes the pattern colour. The two
    // points lie one below the other, so one sum is even and the other odd, and both colours are
    // tested whatever the position of the pop-up.
    EXPECT_EQ(pixel(p.x, p.y),
              windowSystem.colorScheme[(p.x + p.y) % 2 == 0 ? SchemeScreenPattern : SchemeScreen])
        << "the screen background at " << p.x << "," << p.y;
  }
}

TEST_F(MenuTest, EntriesSitSideBySideWithTheirPopupsBelow) {
  // The bar spans the 640 pixels of the screen and is one row higher than its entries.
  EXPECT_EQ(bar->bounds, vistel::makeRect(0, 0, 640, file->preferredSize.y + 1));
  EXPECT_EQ(file->origin, (vistel::Point{0, 0}));
  EXPECT_EQ(go->origin, (vistel::Point{file->size.x, 0}));
  EXPECT_EQ(go->subMenu->origin, (vistel::Point{go->origin.x, file->size.y}));
  // The pop-up fits its widest item inside the frame and its shadow.
  const SubMenu* menu = file->subMenu;
  EXPECT_EQ(about->origin, (vistel::Point{1, 1}));
  // The 3 extra pixels are 1 to the left of the items, as the origin (1, 1) shows, and 2 to the
  // right for frame and shadow; below the last item there are 2 as well.
  EXPECT_EQ(menu->size.x, about->size.x + 3);
  EXPECT_EQ(quit->bounds.y2, menu->bounds.y2 - 2);
  // Every pop-up lies above the desktop and the bar.
  EXPECT_EQ(hitTest(ui, vistel::Point{static_cast<int16_t>(menu->bounds.x1 + 2), 21}, nullptr), app)
      << "a hidden pop-up is never hit";
}

TEST_F(MenuTest, PopupAtTheRightEdgeIsShiftedLeft) {
  // A wide plain entry pushes the last entry close to the right edge.
  static const std::string kWide(50, 'W');  // captions are not copied
  auto* spacer = new MenuItem(kWide.c_str(), 0, nullptr);
  auto* help = new SubMenuItem("~Help", nullptr);
  MenuItem* wide = new MenuItem("Un elemento piuttosto lungo\tCtrl-F12", 400, nullptr);
  // The pop-up gets its item before its entry joins the bar, so its full width is known when the
  // entry is placed.
  addToSubMenu(help, wide);
  addItem(addItem(bar, spacer), help);
  // Without the overflow the pop-up would fit under its entry and the checks below would prove
  // nothing about shifting.
  ASSERT_GT(help->bounds.x1 + help->subMenu->size.x, 640) << "the fixture must overflow";

  const vistel::Rect r = help->subMenu->bounds;
  EXPECT_EQ(r.x2, 640);
  EXPECT_EQ(r.y1, help->bounds.y2);
  EXPECT_EQ(file->subMenu->origin.x, 0) << "a pop-up that fits stays under its entry";

  moveTo(centre(help));
  press();
  moveTo(centre(wide));
  release();
  runUntilQuiet();
  // Choosing the item by mouse shows that hit testing follows the shifted position, not only the
  // stored bounds.
  EXPECT_EQ(app->commands, (std::vector<int32_t>{400}));
}

TEST(MenuItemTest, CaptionGivesHotLetterSizeAndAltKey) {
  // Captions are measured with the default font, so the machine and a window system must be up
  // before an item is made.
  pc::startHeadlessMachine();
  auto* ui = new UiRoot(vistel::kDeviceVga640x480, 250000, nullptr);
  ASSERT_TRUE(ui->isStarted());
  auto width = [](const char* s) { return vistel::textWidth(s); };
  // An item with an empty caption supplies the mark width that the expected widths below are built
  // from.
  const MenuItem probe("", 0, nullptr);
  const int16_t m = probe.markWidth;
  EXPECT_EQ(m, vistel::charWidth(kCheckMarkChar));
  struct Case {
    const char* caption;
    int16_t hotLetter;
    int expectedWidth;  // from the visible parts
  };
  // A caption costs its visible text plus 2 mark widths, and a shortcut after the first tab adds
  // its text and 2 more. In "Ri~prendi\tF3" the tilde makes p the hot letter and takes no width,
  // leaving "Riprendi" and "F3" plus 4 marks. With two tabs the first separates and the second is
  // itself the shortcut's glyph.
  const Case cases[] = {
      {"~Vai", 'V', width("Vai") + 2 * m},
      {"Vai", 0, width("Vai") + 2 * m},
      {"Procedi\tInvio", 0, width("Procedi") + width("Invio") + 4 * m},
      {"~Pagina Successiva\t\t", 'P', width("Pagina Successiva") + width("\t") + 4 * m},
      {"Ri~prendi\tF3", 'p', width("Riprendi") + width("F3") + 4 * m},
      {"", 0, 2 * m},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    const MenuItem item(c.caption, 1, nullptr);
    EXPECT_EQ(item.hotLetter, c.hotLetter);
    EXPECT_EQ(item.preferredSize.x, c.expectedWidth);
    EXPECT_EQ(item.preferredSize.y,
              vistel::driver.defaultFont->height() + 2 * vistel::driver.defaultFont->leading() + 2);
    EXPECT_EQ(item.size, item.preferredSize);
  }
  struct AltCase {
    const char* caption;
    uint16_t altKey;
  };
  // A lower-case hot letter still gets an Alt key, while a caption without a tilde or with a digit
  // as hot letter gets 0.
  for (const AltCase& c : {AltCase{"~File", 0x2100}, AltCase{"~vai", 0x2F00}, AltCase{"Procedi", 0},
                           AltCase{"~1 Uno", 0}}) {
    SCOPED_TRACE(c.caption);
    auto* entry = new SubMenuItem(c.caption, nullptr);
    EXPECT_EQ(entry->altKey, c.altKey);
    EXPECT_EQ(entry->markWidth, 2 * vistel::charWidth(' '));
    EXPECT_EQ(entry->subMenu->parent, ui) << "the pop-up of a free entry lies in the root";
    entry->destroy(DestroyDefault);
  }
  ui->destroy(DestroyDefault);
  pc::stopMachine();
}

TEST(MenuLifetimeTest, StoppingTheWindowSystemFreesEveryMenu) {
  pc::startHeadlessMachine();
  testing::internal::CaptureStdout();  // before the memory is first measured
  auto* ui = new UiRoot(vistel::kDeviceVga640x480, 250000, nullptr);
  auto* bar = static_cast<MenuBar*>(windowSystem.menuBar);
  auto* file = new SubMenuItem("~File", nullptr);
  addToSubMenu(addToSubMenu(file, new MenuItem("~Apri", 101, nullptr)), new MenuSeparator());
  addItem(bar, file);
  auto* loose = new SubMenuItem("~Altro", nullptr);  // never added to the bar
  addToSubMenu(loose, new MenuItem("~Uno", 1, nullptr));
  // No bar owns this entry, so it has to be destroyed by hand; the other entry is left to the
  // destruction of the root.
  loose->destroy(DestroyDefault);
  ui->destroy(DestroyDefault);
  // The output is read after the root is gone, because it is the shutdown that must print nothing.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "entries take their pop-ups along";
  pc::stopMachine();
}

}  // namespace
}  // namespace rqm
