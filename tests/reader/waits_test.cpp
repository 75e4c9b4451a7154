/*
 * Checks the waits that a page's "@openPage" script can start: inString for a typed answer, onKey
 * for chosen keys and fwd for going on. A test opens a two-page book, injects keys or clicks and
 * lets runUntilQuiet work through them. The outcome is then read from the messages taken, the
 * beeps, the page shown and reader->wait, whose state tells which wait is running or that none is.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/font.h"
#include "graphics/font_saver.h"
#include "graphics/text.h"
#include "platform/bios_keyboard.h"
#include "platform/bios_keys.h"
#include "reader/bar_button.h"
#include "reader/texts.h"
#include "reader_fixture.h"
#include "support/beep.h"

namespace nuvra {
namespace {

using testlib::ReaderFixture;
using testlib::TestBook;

// The answer field of the question page, and a button beside it.
constexpr const char* kObjects =
    "-R\"risposta @20,20 D200,30\r\n"
    "-R\"bottone @300,20 D60,30\r\n:showMsg bottone\r\n";

// Opens a page that begins to wait at once, and gives short ways to press keys and to reach the
// views that a wait changes. Tests that run several cases destroy the reader after each one, so
// every case starts from a freshly opened book.
class WaitsTest : public ReaderFixture {
 protected:
  // A book whose first page starts the wait given as its "@openPage" lines
  // and logs the wait's message "fatto".
  void openWith(const std::string& wait) {
    // The wait's message is a handler on the same page, so a finished wait appears in the log as
    // "fatto". The second page gives the Right arrow somewhere to go.
    open(TestBook()
             .plainPage("domanda", "", ":@openPage\n" + wait + "\n:fatto\nshowMsg fatto", kObjects)
             .plainPage("dopo"));
  }
  void press(uint16_t keyWord, uint8_t shift = 0) {
    // Each key gets a later time than the one before, which keeps the injected keys in order.
    at += 100;
    pc::headlessBackend()->injectKey(keyWord, shift, at);
  }
  void type(const std::string& text) {
    // The cast to an unsigned byte matters for characters above 127: where char is signed, '\x85'
    // would otherwise widen to the key word 0xFF85 instead of 0x85.
    for (char c : text)
      press(static_cast<uint8_t>(c));
  }
  PageObject& answerField() { return *findObject(*reader, "risposta"); }
  std::string shownAnswer() {
    // A field without text holds a null pointer, which is read here as an empty answer.
    const char* t = answerField().text.text;
    return t != nullptr ? t : "";
  }
  BarButton& proceed() { return *reader->layout.barButtons[BarProceed]; }
};

TEST_F(WaitsTest, TypedAnswersAreComparedWithoutCaseAndKeptShown) {
  struct Case {
    const char* what;
    std::string typed;
    uint8_t enterShift;
    std::vector<std::string> messages;
    int beeps;
    std::string shown;  // what the answer field shows afterwards
    int16_t waitAfter;
  };
  // A string and not a char, because adding a char to a literal would move the pointer instead of
  // joining text.
  const std::string kBackspace(1, '\b');
  const Case cases[] = {
      {"other case", "roma", 0, {"fatto"}, 0, "roma", WaitNone},
      {"corrected with Backspace", "Rox" + kBackspace + "ma", 0, {"fatto"}, 0, "Roma", WaitNone},
      {"too short", "Rom", 0, {texts::kInStringHelp}, 0, "Rom", WaitString},
      {"a fifth character is refused", "Romax", 0, {"fatto"}, 1, "Roma", WaitNone},
      {"Backspace on nothing is refused", kBackspace + "Roma", 0, {"fatto"}, 1, "Roma", WaitNone},
      {"Shift+Enter answers", "R", pc::kShiftLeft, {"fatto"}, 0, "Roma", WaitNone},
  };
  // A refused key beeps and leaves the field alone, so "Romax" still ends as "Roma" and is
  // accepted. Enter on "Rom" shows the help text and the wait goes on. Shift+Enter ends the wait
  // after "R" alone and fills in the whole answer.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openWith("inString risposta Roma fatto");
    ASSERT_EQ(reader->wait.state, WaitString);
    EXPECT_TRUE(proceed().enabled);
    type(c.typed);
    press(pc::kKeyEnter, c.enterShift);
    runUntilQuiet();
    EXPECT_EQ(take(), c.messages);
    EXPECT_EQ(beeps(), c.beeps);
    EXPECT_EQ(shownAnswer(), c.shown);
    EXPECT_EQ(reader->wait.state, c.waitAfter);
    // Proceed stays enabled as long as the wait goes on and is switched off when it ends.
    EXPECT_EQ(proceed().enabled, c.waitAfter != WaitNone ? 1 : 0);
    reader->destroy(rqm::DestroyDefault);
    reader = nullptr;
  }
}

TEST_F(WaitsTest, AnAccentedAnswerCanOnlyBeGivenWithShiftEnter) {
  openWith("inString risposta Citt\x85 fatto");
  // Four letters go in and the fifth character, 0x85, beeps. Plain Enter then finds "Citt", which
  // is not the answer, while Shift+Enter below fills in the full word.
  type("Citt\x85");
  press(pc::kKeyEnter);
  runUntilQuiet();
  EXPECT_EQ(beeps(), 1) << "characters above 126 are refused";
  EXPECT_EQ(take(), std::vector<std::string>{texts::kInStringHelp});
  press(pc::kKeyEnter, pc::kShiftRight);
  runUntilQuiet();
  EXPECT_EQ(take(), std::vector<std::string>{"fatto"});
  EXPECT_EQ(shownAnswer(), "Citt\x85");
}

TEST_F(WaitsTest, TheCaretUnderlinesTheNextCharacterAndBlinksEveryThreeTicks) {
  openWith("inString risposta Roma fatto");
  type("Ro");
  runUntilQuiet();
  rqm::View* caret = reader->caretView;
  PageObject& field = answerField();
  ASSERT_EQ(caret->parent, &field);
  // textWidth is given no font, so the field's font has to be the current one for the widths
  // measured below.
  const vistel::FontSaver font(field.text.font);
  const vistel::Rect text = field.textRect();
  EXPECT_EQ(caret->bounds.x1, text.x1 + vistel::textWidth("Ro"));
  EXPECT_EQ(caret->bounds.y1, text.y1 + field.text.font->height());
  EXPECT_EQ(caret->size.x, vistel::textWidth("0"));
  EXPECT_EQ(caret->size.y, 2);

  // Three ticks last about 164.8 ms, so 166 ms cover at least three wherever the clock stands
  // within a tick. The single idle turn that follows makes one change.
  for (int i = 0; i < 4; ++i) {
    const int16_t before = caret->hidden;
    wait(3 * 55 + 1);
    idle();
    EXPECT_NE(caret->hidden, before) << "blink " << i;
  }
  // This turn takes place without moving the clock, so the state read next is a settled one. The
  // 55 ms after it are about one tick, short of the three a change needs.
  idle();
  const int16_t before = caret->hidden;
  wait(55);
  idle();
  EXPECT_EQ(caret->hidden, before) << "one tick is not yet a blink";

  type("ma");
  press(pc::kKeyEnter);
  runUntilQuiet();
  // The same caret view hangs under the answer field during the wait and belongs to the reader
  // again, hidden, afterwards.
  EXPECT_EQ(caret->parent, reader) << "given back when the wait ends";
  EXPECT_TRUE(caret->hidden);
}

TEST_F(WaitsTest, OnKeyTakesItsKeysAndLetsTheOthersKeepTheirMeaning) {
  struct Case {
    const char* what;
    std::string keyText;
    uint16_t keyWord;
    std::vector<std::string> messages;
    std::string page;
  };
  // With "#" the letter's case does not matter, with "!" it does, and "x1b" names a key by its
  // hexadecimal code. A key that the wait does not take sends no "fatto": 's' has no visible
  // effect, Enter brings up the help text and the Right arrow keeps its usual work.
  const Case cases[] = {
      {"#s takes s", "#s", 's', {"fatto"}, "domanda"},
      {"#s takes S", "#s", 'S', {"fatto"}, "domanda"},
      {"!S refuses s", "!S", 's', {}, "domanda"},
      {"Enter explains", "#s", pc::kKeyEnter, {texts::kOnKeyHelp}, "domanda"},
      {"x1b takes Esc", "x1b", pc::kKeyEscape, {"fatto"}, "domanda"},
      {"the Right arrow still turns the page", "#s", pc::kKeyRight, {}, "dopo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openWith("onKey " + c.keyText + " fatto");
    ASSERT_EQ(reader->wait.state, WaitKey);
    press(c.keyWord);
    runUntilQuiet();
    EXPECT_EQ(take(), c.messages);
    EXPECT_EQ(page(), c.page);
    reader->destroy(rqm::DestroyDefault);
    reader = nullptr;
  }
}

TEST_F(WaitsTest, ClicksOnThePageAreRefusedDuringOnKeyAndInStringButNotDuringFwd) {
  struct Case {
    const char* wait;
    bool refused;
  };
  const Case cases[] = {
      {"onKey #s fatto", true},
      {"inString risposta Roma fatto", true},
      {"fwd fatto", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wait);
    openWith(c.wait);
    const vistel::Rect button = findObject(*reader, "bottone")->bounds;
    clickAt(
        vistel::Point{static_cast<int16_t>(button.x1 + 5), static_cast<int16_t>(button.y1 + 5)});
    runUntilQuiet();
    // A refused click beeps once and the button's script does not run. Under fwd the click gets
    // through, and the script logs "bottone".
    EXPECT_EQ(beeps(), c.refused ? 1 : 0);
    EXPECT_EQ(take(), c.refused ? std::vector<std::string>{} : std::vector<std::string>{"bottone"});
    EXPECT_NE(reader->wait.state, WaitNone) << "the click does not end the wait";
    reader->destroy(rqm::DestroyDefault);
    reader = nullptr;
  }
}

TEST_F(WaitsTest, FwdEndsOnEnterOrAShiftClickOnProceedAndCountsAStep) {
  openWith("fwd fatto");
  EXPECT_FALSE(reader->layout.barButtons[BarReqBack]->enabled) << "the trail is empty";
  press(pc::kKeyEnter);
  runUntilQuiet();
  EXPECT_EQ(take(), std::vector<std::string>{"fatto"});
  // Completing the wait adds one step, and with a step to go back over reqBack becomes available
  // although the trail is empty.
  EXPECT_EQ(reader->wait.steps, 1);
  EXPECT_FALSE(proceed().enabled);
  EXPECT_TRUE(reader->layout.barButtons[BarReqBack]->enabled)
      << "after a completed wait reqBack starts the page again";

  press('r');  // nothing waits: refused
  runUntilQuiet();
  EXPECT_EQ(beeps(), 1);

  // PgUp restarts the page, whose "@openPage" starts the wait again; a
  // click on Proceed with Shift held answers it.
  press(pc::kKeyPageUp);
  runUntilQuiet();
  ASSERT_EQ(reader->wait.state, WaitForward);
  // Restarting the page sets the count back to 0, so the step made with Enter above is not kept.
  EXPECT_EQ(reader->wait.steps, 0);
  // Shift is set on the keyboard, apart from the click, so it has to stay set until runUntilQuiet
  // has handled the click. It is cleared afterwards so that later input is unshifted.
  pc::machine().keyboard().setShiftFlags(pc::kShiftLeft);
  clickAt(vistel::Point{static_cast<int16_t>(proceed().bounds.x1 + 10),
                        static_cast<int16_t>(proceed().bounds.y1 + 10)});
  runUntilQuiet();
  pc::machine().keyboard().setShiftFlags(0);
  EXPECT_EQ(take(), std::vector<std::string>{"fatto"});
  EXPECT_EQ(reader->wait.state, WaitNone);
}

TEST_F(WaitsTest, ProceedWithoutShiftIsEnterForTheWait) {
  openWith("onKey #s fatto");
  clickAt(vistel::Point{static_cast<int16_t>(proceed().bounds.x1 + 10),
                        static_cast<int16_t>(proceed().bounds.y1 + 10)});
  runUntilQuiet();
  // This is the same help text that the Enter key brings up during onKey. Enter is not among the
  // wait's keys, so the wait goes on.
  EXPECT_EQ(take(), std::vector<std::string>{texts::kOnKeyHelp});
  EXPECT_EQ(reader->wait.state, WaitKey);
}

}  // namespace
}  // namespace nuvra
