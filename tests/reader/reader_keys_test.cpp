/*
 * Feeds key presses to a running reader and checks what comes out: the page shown, the object
 * holding the focus, the messages logged and the refusal beeps. Each test writes a small book,
 * opens it and presses keys one at a time; a press returns only once the event loop has gone
 * quiet, so the checks after it see its finished effect. Beeps and messages pile up in the fixture
 * until beeps() or take() reads and clears them, so each reading covers what happened since the
 * one before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/card_focus.h"
#include "platform/bios_keyboard.h"
#include "platform/bios_keys.h"
#include "platform/dos_files.h"
#include "reader/bar_button.h"
#include "reader_fixture.h"
#include "support/beep.h"

namespace nuvra {
namespace {

using testlib::ReaderFixture;
using testlib::TestBook;

constexpr uint16_t kKeyAltSpace = 0x3920;

// Keys typed into the running Reader, each routed through the dispatcher.
class ReaderKeysTest : public ReaderFixture {
 protected:
  // Stamps each key 100 later than the fixture's current time, so that successive keys arrive in
  // order.
  void press(uint16_t keyWord, uint8_t shift = 0) {
    at += 100;
    pc::headlessBackend()->injectKey(keyWord, shift, at);
    runUntilQuiet();
  }
  // Asks the page card first and the background card only when the page holds no focus; an empty
  // string means that neither does.
  std::string focused() {
    PageObject* o = focusHolder(*reader->pageCard);
    if (o == nullptr) o = focusHolder(*reader->backgroundCard);
    return o != nullptr ? std::string(o->name.view()) : "";
  }

  // A button that logs its name when clicked.
  static std::string button(const std::string& name, int x) {
    return "-R\"" + name + " @" + std::to_string(x) + ",10 D40,20\r\n:showMsg " + name + "\r\n";
  }
};

TEST_F(ReaderKeysTest, EscReturnsFromAGosubAndOnlyBeepsWithAnEmptyStack) {
  open(TestBook().plainPage("intro").plainPage("cap1").plainPage("inserto"));
  press(pc::kKeyEscape);
  EXPECT_EQ(beeps(), 1) << "the return button is disabled with the stack empty";
  EXPECT_EQ(page(), "intro");

  // Sent as a message rather than a key, this puts one entry on the stack, which the next Esc uses
  // up.
  send("gosub inserto");
  ASSERT_EQ(page(), "inserto");
  EXPECT_TRUE(reader->layout.barButtons[BarReturn]->enabled);
  press(pc::kKeyEscape);
  EXPECT_EQ(page(), "intro");
  EXPECT_EQ(beeps(), 0);
  EXPECT_FALSE(reader->layout.barButtons[BarReturn]->enabled);
}

TEST_F(ReaderKeysTest, EnterClicksTheFocusedObjectCtrlEnterDoesNothingAloneItBeeps) {
  open(TestBook().plainPage("intro", "", "", button("uno", 10)));
  press(pc::kKeyEnter);
  EXPECT_EQ(beeps(), 1) << "no focus and no wait: Proceed is disabled";
  EXPECT_TRUE(take().empty());

  press(pc::kKeyTab);
  ASSERT_EQ(focused(), "uno");
  press(pc::kKeyCtrlEnter, pc::kShiftCtrl);
  EXPECT_EQ(beeps(), 0);
  EXPECT_TRUE(take().empty()) << "Ctrl+Enter clicks nothing";
  press(pc::kKeyEnter);
  EXPECT_EQ(take(), std::vector<std::string>{"uno"});
  EXPECT_EQ(beeps(), 0);
}

TEST_F(ReaderKeysTest, RefusedKeysBeepAndLeaveThePage) {
  struct Case {
    const char* what;
    uint16_t keyWord;
  };
  const Case cases[] = {
      {"F3 with no reading record", pc::kKeyF3},
      {"Right arrow on a page whose card greys N", pc::kKeyRight},
      {"Home on a page whose card greys I", pc::kKeyHome},
      {"PgUp with an empty trail", pc::kKeyPageUp},
      {"a letter outside the table", 'q'},
      {"Alt+Space only switches the unused edit mode", kKeyAltSpace},
  };
  TestBook book = TestBook().plainPage("intro").plainPage("cap1");
  book.cards["intro"] = "=GNI\r\n";
  open(book);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Also selects the expected count below: the one case with a shift state must stay silent, the
    // others beep once.
    const uint8_t shift = c.keyWord == kKeyAltSpace ? pc::kShiftAlt : 0;
    press(c.keyWord, shift);
    EXPECT_EQ(beeps(), shift != 0 ? 0 : 1);
    EXPECT_EQ(page(), "intro");
  }
  EXPECT_FALSE(reader->layout.barButtons[BarGoNext]->enabled)
      << "the index has a next page, but the card greys it";
}

TEST_F(ReaderKeysTest, ArrowsAndF1GiveTheirButtonsCommands) {
  open(TestBook().plainPage("intro").plainPage("cap1").plainPage("help"));
  press(pc::kKeyRight);
  EXPECT_EQ(page(), "cap1");
  press(pc::kKeyLeft);
  EXPECT_EQ(page(), "intro");
  press(pc::kKeyF1);
  EXPECT_EQ(page(), "help");
  press(pc::kKeyEscape);
  EXPECT_EQ(page(), "intro") << "help is a gosub";
  // Nothing has read the count since the book opened, so this covers all four presses.
  EXPECT_EQ(beeps(), 0);
}

TEST_F(ReaderKeysTest, TabVisitsThePageThenTheBackgroundAndShiftTabGoesBack) {
  TestBook book = TestBook().plainPage("intro", "sfondo", "", button("pagina", 10));
  book.cards["sfondo"] = "=\r\n" + button("primo", 100) + button("secondo", 200);
  open(book);
  // After the last object the focus leaves both cards, and the next Tab
  // starts again on the page.
  std::vector<std::string> forward;
  for (int i = 0; i < 5; ++i) {
    press(pc::kKeyTab);
    forward.push_back(focused());
  }
  EXPECT_EQ(forward, (std::vector<std::string>{"pagina", "primo", "secondo", "", "pagina"}));
  std::vector<std::string> backward;
  // The forward loop ended on "pagina", the first stop, so the first Shift+Tab already leaves both
  // cards and the second enters from the far end at "secondo".
  for (int i = 0; i < 5; ++i) {
    press(pc::kKeyShiftTab);
    backward.push_back(focused());
  }
  EXPECT_EQ(backward, (std::vector<std::string>{"", "secondo", "primo", "pagina", ""}));
  EXPECT_EQ(beeps(), 0);
}

TEST_F(ReaderKeysTest, UpAndDownMoveTheFocusUnlessThePageHandlesThem) {
  // Both pages carry the same buttons, so only the handlers can account for the different results.
  const std::string objects = button("uno", 10) + button("due", 100);
  open(TestBook()
           .plainPage("intro", "", "", objects)
           .plainPage("proprio", "", ":goDown\nshowMsg giu\n:goUp\nshowMsg su", objects));
  press(pc::kKeyDown);
  press(pc::kKeyDown);
  EXPECT_EQ(focused(), "due");
  press(pc::kKeyUp);
  EXPECT_EQ(focused(), "uno");

  send("go proprio");
  take();
  press(pc::kKeyDown);
  press(pc::kKeyUp);
  EXPECT_EQ(take(), (std::vector<std::string>{"giu", "su"}));
  EXPECT_EQ(focused(), "") << "the page's own handlers replace the focus moves";
}

TEST_F(ReaderKeysTest, AltXClosesTheBookRecordingTheReadingAndStopsTheLoop) {
  open(TestBook().plainPage("intro").plainPage("cap1"));
  // Leaves the first page before closing, which the record checked at the end depends on.
  press(pc::kKeyRight);
  press(pc::kKeyAltX);
  EXPECT_FALSE(reader->bookOpen());
  EXPECT_FALSE(dispatcher->running);
  EXPECT_TRUE(pc::fileExists("Storia.ilr")) << "left away from the first page";
}

}  // namespace
}  // namespace nuvra
