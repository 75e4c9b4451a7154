/*
 * Checks the two pull-down menus on the running menu bar and the row of buttons in the layout
 * against a reading state. The fixture creates both once the screen pieces are up. A test then
 * fills a ReadingState, passes it through updateMenus, which sets menu items and buttons in one
 * call, and reads the enabled flags or the pixels. Other tests type key words and click, let the
 * queue run dry and compare the commands that reached the application view. The last fixture
 * repeats the building under a translation, which has to be in force before the captions are made.
 */
#include "graphics/driver_state.h"
#include "reader/reader_menus.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ascii.h"
#include "reader/bar_button.h"
#include "screen_pieces_fixture.h"
#include "testlib/translated.h"
#include "views/drawing.h"
#include "widgets/menu_item.h"
#include "widgets/menu_panel.h"
#include "widgets/menu_separator.h"
#include "widgets/sub_menu.h"
#include "widgets/sub_menu_item.h"

namespace nuvra {
namespace {

// Each word has the letter's ASCII code in its low byte, as 0x61 for 'a'. With Alt held the low
// byte is 0, so the high byte alone tells Alt-F from Alt-V.
constexpr uint16_t kWordAltF = 0x2100;
constexpr uint16_t kWordAltV = 0x2F00;
constexpr uint16_t kWordA = 0x1E61;
constexpr uint16_t kWordC = 0x2E63;
constexpr uint16_t kWordAltG = 0x2200;
constexpr uint16_t kWordN = 0x316E;
constexpr uint16_t kWordX = 0x2D78;

// The reader's menus on the running menu bar and its layout in the
// application view, as the Reader builds them.
class MenusTest : public ScreenPiecesFixture {
 protected:
  void SetUp() override {
    ScreenPiecesFixture::SetUp();
    build();
  }
  // Kept apart from SetUp so that a derived fixture can do something between the start of the
  // screen and the making of the captions. The closing redraw paints bar and buttons, which the
  // pixel counts below rely on.
  void build() {
    menus = createReaderMenus(static_cast<rqm::MenuPanel*>(rqm::windowSystem.menuBar));
    layout = buildReaderLayout(app);
    rqm::redraw(rqm::windowSystem.uiRoot);
  }
  void update(const ReadingState& s) { updateMenus(s, menus, layout.barButtons); }
  // The state just after opening a book, on its first page.
  static ReadingState justOpened() {
    // What is not set here keeps its default, and the cases below count on that: empty trail,
    // empty gosub stack, no steps, nothing greyed, no wait and no reading record.
    ReadingState s;
    s.bookOpen = true;
    s.onFirstPage = true;
    return s;
  }

  ReaderMenus menus;
  ReaderLayout layout;
};

struct Entry {
  const char* caption;  // null for a separator
  int32_t command;
};

// Walks the submenu's children in their linked order, which is the order compared. A view that is
// neither separator nor item is passed over. The captions are borrowed from the items, not copied,
// so the result must not outlive the menus.
std::vector<Entry> entriesOf(rqm::SubMenuItem* menu) {
  std::vector<Entry> out;
  for (rqm::View* v = menu->subMenu->firstChild; v != nullptr; v = v->next) {
    if (dynamic_cast<rqm::MenuSeparator*>(v) != nullptr) {
      out.push_back({nullptr, 0});
    } else if (auto* item = dynamic_cast<rqm::MenuItem*>(v)) {
      out.push_back({item->caption, item->onCommand});
    }
  }
  return out;
}

TEST_F(MenusTest, BarHoldsFileThenVaiWithEveryItemInOrder) {
  rqm::View* first = rqm::windowSystem.menuBar->firstChild;
  ASSERT_EQ(first, menus.file);
  EXPECT_EQ(first->next, menus.go);
  EXPECT_STREQ(menus.file->caption, "~File");
  EXPECT_STREQ(menus.go->caption, "~Vai");
  struct Menu {
    rqm::SubMenuItem* menu;
    std::vector<Entry> expected;
  };
  // In a caption '~' stands before the hot letter and a tab before the shortcut text; the tab and
  // what follows belong to the string compared.
  const Menu cases[] = {
      {menus.file,
       {{"~Informazioni su Nuvra", CmdAbout},
        {nullptr, 0},
        {"~Apri nuovo libro", CmdOpenBook},
        {"Ricomincia Lettura dall'Inizio", CmdRestart},
        {"~Riprendi Ultima Lettura\tF3", CmdResume},
        {nullptr, 0},
        {"~Esci\tAlt-F4", CmdExit}}},
      {menus.go,
       {{"~Indice\tHome", CmdGoFirst},
        {"~Pagina Precedente\t\x08", CmdGoPrev},
        {"~Pagina Successiva\t\x09", CmdGoNext},
        {nullptr, 0},
        {"~Chiudi Inserto\tEsc", CmdReturn},
        {"~Aiuto\tF1", CmdHelp},
        {nullptr, 0},
        {"~Ritorna sui tuoi passi\tPgUp/PgSu", CmdReqBack},
        {"Procedi\tInvio", CmdProceed}}},
  };
  for (const Menu& m : cases) {
    SCOPED_TRACE(m.menu->caption);
    const std::vector<Entry> got = entriesOf(m.menu);
    // Must stop the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(got.size(), m.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].caption == nullptr, m.expected[i].caption == nullptr);
      if (got[i].caption != nullptr && m.expected[i].caption != nullptr) {
        EXPECT_STREQ(got[i].caption, m.expected[i].caption);
        EXPECT_EQ(got[i].command, m.expected[i].command);
      }
    }
  }
  // Neither caption has a '~', so the hot letter is 0 and no letter chooses the item.
  EXPECT_EQ(menus.restart->hotLetter, 0);
  EXPECT_EQ(menus.proceed->hotLetter, 0);
  EXPECT_EQ(menus.navigation[NavReqBack]->onCommand, CmdReqBack);
  EXPECT_EQ(menus.navigation[NavReturn]->onCommand, CmdReturn);
}

// Every state the rule distinguishes, with what it must leave enabled.
TEST_F(MenusTest, UpdateMenusFollowsTheReadingState) {
  struct Case {
    const char* name;
    // A plain function pointer: the lambdas in the table convert to it because they capture
    // nothing.
    void (*change)(ReadingState&);
    bool restart, resume;
    std::array<bool, kNavigationCount> nav;  // I P N B R H enabled
    bool proceed;
  };
  using R = ReadingState;
  // Read together, the rows give the rule. B needs a gosub stack that is not empty and no greying
  // by the card. H needs a trail or completed steps, and steps = 2 enables it even with
  // pageGreyed[5] set. Resume needs both a record and an open book. Proceed follows the three wait
  // states. I, P, N and R stay enabled unless page or background greys them, even with no book
  // open. The letters are not the commands' initials: B is Return, R is Help and H is ReqBack.
  const Case cases[] = {
      {"first page just after opening",
       [](R&) {},
       false,
       false,
       {true, true, true, false, true, false},
       false},
      {"after one go",
       [](R& s) { s.onFirstPage = false, s.trailEmpty = false; },
       true,
       false,
       {true, true, true, false, true, true},
       false},
      {"after an onKey wait, empty trail",
       [](R& s) { s.steps = 1; },
       false,
       false,
       {true, true, true, false, true, true},
       false},
      {"steps win over a card greying H",
       [](R& s) { s.steps = 2, s.pageGreyed[5] = 1; },
       false,
       false,
       {true, true, true, false, true, true},
       false},
      {"the page card greys N",
       [](R& s) { s.pageGreyed[NavGoNext] = 1; },
       false,
       false,
       {true, true, false, false, true, false},
       false},
      {"the background greys I and R",
       [](R& s) { s.backgroundGreyed[NavGoFirst] = 1, s.backgroundGreyed[NavHelp] = 1; },
       false,
       false,
       {false, true, true, false, false, false},
       false},
      {"inside a gosub",
       [](R& s) { s.gosubStackEmpty = false; },
       false,
       false,
       {true, true, true, true, true, false},
       false},
      {"inside a gosub whose card greys B",
       [](R& s) { s.gosubStackEmpty = false, s.pageGreyed[NavReturn] = 1; },
       false,
       false,
       {true, true, true, false, true, false},
       false},
      {"a reading record exists",
       [](R& s) { s.recordExists = true; },
       false,
       true,
       {true, true, true, false, true, false},
       false},
      {"no book open",
       [](R& s) { s.bookOpen = false, s.onFirstPage = false, s.recordExists = true; },
       false,
       false,
       {true, true, true, false, true, false},
       false},
      {"fwd",
       [](R& s) { s.waitState = WaitForward; },
       false,
       false,
       {true, true, true, false, true, false},
       true},
      {"onKey",
       [](R& s) { s.waitState = WaitKey; },
       false,
       false,
       {true, true, true, false, true, false},
       true},
      {"inString",
       [](R& s) { s.waitState = WaitString; },
       false,
       false,
       {true, true, true, false, true, false},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh state for each case, so that one row's change does not leak into the next.
    ReadingState s = justOpened();
    c.change(s);
    // From the opposite of the expected state, so that every change shows.
    for (rqm::MenuItem* item : menus.navigation)
      item->setEnabled(false, false);
    // Restart, Resume, Proceed and the buttons still hold what the previous case left. After
    // "after one go", for instance, Restart is enabled and the next row has to turn it off.
    update(s);
    EXPECT_EQ(menus.restart->enabled, c.restart);
    EXPECT_EQ(menus.resume->enabled, c.resume);
    // One index serves the letter, the menu item and the bar button, so the first six buttons must
    // stay in the order of menus.navigation.
    for (size_t i = 0; i < kNavigationCount; ++i) {
      SCOPED_TRACE(kGreyedLetters[i]);
      EXPECT_EQ(menus.navigation[i]->enabled, c.nav[i]);
      EXPECT_EQ(layout.barButtons[i]->enabled, c.nav[i]);
    }
    EXPECT_EQ(menus.proceed->enabled, c.proceed);
    // Proceed is the seventh button, outside the navigation array, and is therefore checked by
    // itself.
    EXPECT_EQ(layout.barButtons[BarProceed]->enabled, c.proceed);
    for (rqm::MenuItem* always : {menus.about, menus.openBook, menus.exit})
      EXPECT_TRUE(always->enabled);
  }
}

// Disabled items and buttons give nothing; the buttons show it at once.
TEST_F(MenusTest, DisabledItemsAndButtonsCannotBeChosen) {
  // Proceed is enabled first, so that the update after it has a white shadow to remove.
  ReadingState waiting = justOpened();
  waiting.waitState = WaitKey;
  update(waiting);
  BarButton* proceed = layout.barButtons[BarProceed];
  EXPECT_GT(count(proceed->bounds, vistel::driver.colors.white), 20)
      << "an enabled glyph has its white shadow";
  update(justOpened());
  // The rectangle is inset by 2 on each side to leave out the outline and the white of the raised
  // bevel, which remain on a disabled button. Nothing runs the queue before this count, so the
  // repaint has to happen inside updateMenus.
  EXPECT_EQ(count(vistel::makeRect(proceed->bounds.x1 + 2, proceed->bounds.y1 + 2,
                                   proceed->bounds.x2 - 2, proceed->bounds.y2 - 2),
                  vistel::driver.colors.white),
            0)
      << "the Proceed button is repainted disabled";

  key(kWordAltV);
  key(kWordC);  // "~Chiudi Inserto": disabled with the gosub stack empty
  key(kWordAltF);
  key(kWordA);  // "~Apri nuovo libro"
  const BarButton* ret = layout.barButtons[BarReturn];
  const BarButton* next = layout.barButtons[BarGoNext];
  // Return is disabled and Next enabled: the second click proves that clicks do arrive.
  click((ret->bounds.x1 + ret->bounds.x2) / 2, (ret->bounds.y1 + ret->bounds.y2) / 2);
  click((next->bounds.x1 + next->bounds.x2) / 2, (next->bounds.y1 + next->bounds.y2) / 2);
  runUntilQuiet();
  std::vector<int32_t> commands;  // the unused 'C' goes on to the application as a key
  for (int32_t m : app->received)
    if (m > 0) commands.push_back(m);
  // CmdReturn was tried through the menu and through the button, and must appear from neither.
  EXPECT_EQ(commands, (std::vector<int32_t>{CmdOpenBook, CmdGoNext}));
}

// The menus as the Reader builds them with the interface in English.
class EnglishMenusTest : public MenusTest {
 protected:
  // After the machine's start, which begins with the source texts.
  void SetUp() override {
    // Calls the grandparent's SetUp on purpose: MenusTest's own would build the menus with the
    // Italian captions before the translation is in force.
    ScreenPiecesFixture::SetUp();
    english_.emplace(testlib::kEnglish);
    build();
  }
  void TearDown() override {
    // The reverse of SetUp: the screen pieces are torn down while the translation is still in
    // force.
    MenusTest::TearDown();
    english_.reset();
  }

 private:
  // Optional, because the translation must begin in SetUp and not when the fixture is constructed.
  std::optional<testlib::Translated> english_;
};

// The hot letters are the translation's: one for every item that has one in
// Italian, none taken twice in a menu or on the bar, and Alt with an English
// title's letter, then an item's letter, gives the item's command.
TEST_F(EnglishMenusTest, HotLettersAreTheTranslationsOwnAndDistinct) {
  EXPECT_STREQ(menus.go->caption, "~Go");
  EXPECT_STREQ(menus.navigation[NavGoPrev]->caption, "~Previous Page\t\x08");
  EXPECT_EQ(menus.go->altKey, kWordAltG);
  // Letters are folded to lower case, so 'P' and 'p' count as the same key; items with hot letter
  // 0 are left out.
  auto lettersOf = [](rqm::View* panel) {
    std::vector<int> letters;
    for (rqm::View* v = panel->firstChild; v != nullptr; v = v->next) {
      if (auto* item = dynamic_cast<rqm::MenuItem*>(v); item != nullptr && item->hotLetter != 0)
        letters.push_back(pc::asciiLower(item->hotLetter));
    }
    return letters;
  };
  // The counts come from the '~' marks in the Italian captions: File has five items less Restart,
  // Vai has seven less Proceed.
  const struct {
    const char* name;
    rqm::View* panel;
    size_t lettered;  // the items with a hot letter in Italian
  } panels[] = {{"bar", rqm::windowSystem.menuBar, 2},
                {"File", menus.file->subMenu, 4},
                {"Go", menus.go->subMenu, 6}};
  for (const auto& p : panels) {
    SCOPED_TRACE(p.name);
    const std::vector<int> letters = lettersOf(p.panel);
    EXPECT_EQ(letters.size(), p.lettered);
    // A set drops duplicates, so equal sizes mean distinct letters.
    EXPECT_EQ(std::set<int>(letters.begin(), letters.end()).size(), letters.size())
        << "a hot letter taken twice";
  }

  key(kWordAltG);
  key(kWordN);  // "~Next Page"
  key(kWordAltF);
  // The mark may stand inside the word: here it is the 'x', not the initial, that chooses the
  // item.
  key(kWordX);  // "E~xit"
  runUntilQuiet();
  std::vector<int32_t> commands;
  for (int32_t m : app->received)
    if (m > 0) commands.push_back(m);
  EXPECT_EQ(commands, (std::vector<int32_t>{CmdGoNext, CmdExit}));
}

}  // namespace
}  // namespace nuvra
