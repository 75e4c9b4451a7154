/*
 * Moves the keyboard focus over a card with moveCardFocus and checks who holds it, what Enter
 * would run and what is painted. The focus can rest on the card itself, on an object or on one hot
 * word in an object's text, and focusState writes all holders on a card as one string. Each move
 * starts from where the last one left the focus, so the order of steps within a test matters. Page
 * and background keep their focus separately, but what lies on the page decides what can be
 * reached on the background.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "content/card.h"
#include "content/card_file.h"
#include "content/card_focus.h"
#include "content/content_state.h"
#include "content/page_area_fixture.h"
#include "content/page_object.h"
#include "platform/machine.h"
#include "views/drawing.h"

namespace nuvra {
namespace {

// "one" can be clicked and has no hot words; "two" can be clicked and has
// the hot words x and y; "three" has no click handler and one hot word whose
// target comes from its words; "four" has neither.
constexpr const char* kObjects =
    "-R\"one @10,10 D80,40\r\n:beep\r\n"
    "-R\"two @100,10 D200,60 F1\r\n\"\\:x\\X\\.\\ \\:y\\Y\\.\\\r\n:beep\r\n"
    "-R\"three @320,10 D120,40 F1\r\n\"\\:\\Old Town\\.\\\r\n::@openPage\r\n:beep\r\n"
    "-R\"four @450,10 D80,40\r\n";

class FocusTest : public testlib::PageAreaFixture {
 protected:
  // Who holds the focus on the card: "card", an object's name, or name#k
  // for its hot word k; "none".
  static std::string focusState(Card& card) {
    std::string s;
    // Holders are joined with commas, so a focus left behind in two places shows up as "one,two"
    // and fails the comparison.
    auto add = [&s](const std::string& item) { s += (s.empty() ? "" : ",") + item; };
    if (card.selected) add("card");
    for (PageObject* o : objectsOf(card)) {
      if (o->selected) add(std::string(o->name.view()));
      // Hot words count from 1, and 0 means that none is selected.
      if (o->text.selectedHotWord > 0) {
        add(std::string(o->name.view()) + "#" + std::to_string(o->text.selectedHotWord));
      }
    }
    return s.empty() ? "none" : s;
  }

  struct Step {
    int32_t message;
    const char* state;
    // 1 while something on the card holds the focus after the move, 0 when nothing does.
    int16_t result;
  };
  void runSteps(Card& card, const std::vector<Step>& steps) {
    int n = 0;
    for (const Step& s : steps) {
      SCOPED_TRACE("step " + std::to_string(++n));
      EXPECT_EQ(moveCardFocus(card, s.message), s.result);
      EXPECT_EQ(focusState(card), s.state);
    }
  }

  // Reads the screen pixels of line y from x1 up to but not including x2.
  std::vector<uint8_t> row(int16_t y, int16_t x1, int16_t x2) const {
    std::vector<uint8_t> pixels;
    for (int16_t x = x1; x < x2; ++x)
      pixels.push_back(pc::machine().video().screen().at(x, y));
    return pixels;
  }
};

// An object comes before its own hot words going forward and after them going back. Running off
// either end clears the focus and returns 0, and the next move enters again from the end that
// suits its direction: Next at one, Prev at three#1.
TEST_F(FocusTest, OrderRunsThroughObjectsAndTheirHotWords) {
  ASSERT_EQ(load(*page, "page", std::string("=AP\r\n") + kObjects), 1);
  // The card is opaque but has no click handler of its own: it is skipped.
  runSteps(*page, {
                      {ObjFocusNext, "one", 1},
                      {ObjFocusNext, "two", 1},
                      {ObjFocusNext, "two#1", 1},
                      {ObjFocusNext, "two#2", 1},
                      {ObjFocusNext, "three#1", 1},  // three itself cannot be clicked: skipped
                      {ObjFocusNext, "none", 0},     // four has nothing: the focus leaves
                      {ObjFocusNext, "one", 1},
                      {ObjFocusClear, "none", 0},
                      {ObjFocusPrev, "three#1", 1},
                      {ObjFocusPrev, "two#2", 1},
                      {ObjFocusPrev, "two#1", 1},
                      {ObjFocusPrev, "two", 1},
                      {ObjFocusPrev, "one", 1},
                      {ObjFocusPrev, "none", 0},
                      {ObjFocusLast, "three#1", 1},
                      {ObjFocusFirst, "one", 1},
                  });
}

TEST_F(FocusTest, OpaqueCardWithAClickHandlerComesFirst) {
  ASSERT_EQ(load(*page, "page", std::string("=AP\r\n:beep\r\n") + kObjects), 1);
  // With a handler and an opaque fill the card is a stop of its own before the first object, so
  // Prev from one reaches it and only the next Prev leaves.
  runSteps(*page, {
                      {ObjFocusFirst, "card", 1},
                      {ObjFocusNext, "one", 1},
                      {ObjFocusPrev, "card", 1},
                      {ObjFocusPrev, "none", 0},
                      {ObjFocusLast, "three#1", 1},
                      {ObjFocusNext, "none", 0},
                  });
  // A transparent card never takes the focus itself.
  ASSERT_EQ(load(*page, "page", std::string("=\r\n:beep\r\n") + kObjects), 1);
  runSteps(*page, {{ObjFocusFirst, "one", 1}, {ObjFocusPrev, "none", 0}});
  // A card without objects does nothing, and reports its own state.
  ASSERT_EQ(load(*page, "page", "=AP\r\n:beep\r\n"), 1);
  runSteps(*page, {{ObjFocusFirst, "none", 0}});
}

TEST_F(FocusTest, EnterRunsTheFocusedItemsEvent) {
  ASSERT_EQ(load(*page, "page", std::string("=AP\r\n:beep\r\n") + kObjects), 1);
  struct Case {
    int steps;  // of ObjFocusNext from nothing
    const char* holder;
    const char* event;
  };
  // The steps follow the order card, one, two, two#1, two#2, three#1, so 4 steps stop at the word
  // x. The target of three is made from its words: "Old Town" becomes _old_town.
  const Case cases[] = {
      {1, "card", "@click"}, {2, "one", "@click"},      {4, "two", "x"},
      {5, "two", "y"},       {6, "three", "_old_town"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // The case before left its focus in place, and the steps are counted from nothing.
    moveCardFocus(*page, ObjFocusClear);
    for (int i = 0; i < c.steps; ++i)
      moveCardFocus(*page, ObjFocusNext);
    PageObject* holder = focusHolder(*page);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder == page ? "card" : std::string(holder->name.view()), c.holder);
    // A name no case expects, so a match shows that eventNameForFocus wrote the buffer.
    std::strcpy(contentState.handlerNameBuffer, "@dblClick");
    eventNameForFocus(*holder);
    EXPECT_STREQ(contentState.handlerNameBuffer, c.event);
  }
  moveCardFocus(*page, ObjFocusClear);
  EXPECT_EQ(focusHolder(*page), nullptr);
}

// An object is out of reach only when something above covers it wholly, and a hidden object covers
// as well as a visible one. "under" spans 10 to 60: "over" from 0 to 100 blocks it, while one
// starting at 30 leaves part of it free.
TEST_F(FocusTest, CoveredObjectsCannotTakeTheFocus) {
  struct Case {
    const char* what;
    const char* pageFile;
    const char* backgroundFile;
    const char* pageState;        // after ObjFocusFirst on the page card
    const char* backgroundState;  // after ObjFocusFirst on the background card
  };
  const char* under = "-R\"under @10,10 D50,50\r\n:beep\r\n";
  // Case stores bare pointers, so these strings need names that outlive the table; c_str() of a
  // temporary would dangle.
  const std::string hiddenOver = std::string(under) + "-R\"over @0,0 D100,100 I\r\n";
  const std::string partOver = std::string(under) + "-R\"over @30,30 D100,100 I\r\n";
  const std::string bigPage = "-R\"big @0,0 D100,100\r\n";
  const std::string smallPage = "-R\"small @20,20 D10,10\r\n";
  // In the last case x is there because a card without objects ignores focus moves, so the result
  // comes from the covering and not from an empty card.
  const Case cases[] = {
      {"wholly under a later hidden object", hiddenOver.c_str(), "", "none", "none"},
      {"partly under a later object", partOver.c_str(), "", "under", "none"},
      {"a background object under a page object", bigPage.c_str(), under, "none", "none"},
      {"a background object beside a smaller page object", smallPage.c_str(), under, "none",
       "under"},
      {"a background object under an opaque page card", "=AP\r\n", under, "none", "none"},
      {"the background card itself, under the page card", "", "=AP\r\n:beep\r\n-R\"x\r\n", "none",
       "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(load(*page, "page", c.pageFile), 1);
    ASSERT_EQ(load(*background, "bkg", c.backgroundFile), 1);
    moveCardFocus(*page, ObjFocusFirst);
    EXPECT_EQ(focusState(*page), c.pageState);
    moveCardFocus(*background, ObjFocusFirst);
    EXPECT_EQ(focusState(*background), c.backgroundState);
  }
}

TEST_F(FocusTest, CoveredObjectKeepsTheFocusItHad) {
  ASSERT_EQ(load(*page, "page", "-R\"under @10,10 D50,50\r\n:beep\r\n-R\"over @200,200\r\n"), 1);
  runSteps(*page, {{ObjFocusFirst, "under", 1}});
  // At its default size of 100 by 100, "over" now hides all of "under". Even ObjFocusClear then
  // passes the covered object by, so it stays selected and the result is still 1.
  findByName(*page, "over")->moveTo(vistel::Point{0, 0});
  runSteps(*page, {{ObjFocusClear, "under", 1}});
}

TEST_F(FocusTest, FocusChangesRepaintTheFrameAndTheHotWord) {
  ASSERT_EQ(load(*page, "page", std::string("=AP\r\n") + kObjects), 1);
  // The mode is set before the first picture is taken because setting it clears the focus. The
  // redraw gives a picture without focus to compare with.
  setCardMode(*page, ModeRun);
  rqm::redraw(root);
  const PageObject& one = *findByName(*page, "one");
  const PageObject& two = *findByName(*page, "two");
  const std::vector<uint8_t> frameBefore = row(one.bounds.y1, one.bounds.x1, one.bounds.x2);
  // Four pixels into the first line, a row that crosses the letters and background of both hot
  // words.
  const int16_t textRow = static_cast<int16_t>(two.textRect().y1 + 4);
  const std::vector<uint8_t> textBefore = row(textRow, two.textRect().x1, two.textRect().x2);

  moveCardFocus(*page, ObjFocusFirst);
  EXPECT_NE(row(one.bounds.y1, one.bounds.x1, one.bounds.x2), frameBefore)
      << "the focus frame of one was not painted";
  moveCardFocus(*page, ObjFocusNext);
  // The row must match exactly, so taking the frame away has to restore the pixels that were under
  // it.
  EXPECT_EQ(row(one.bounds.y1, one.bounds.x1, one.bounds.x2), frameBefore)
      << "the focus frame of one was not taken away";
  moveCardFocus(*page, ObjFocusNext);
  EXPECT_EQ(focusState(*page), "two#1");
  EXPECT_NE(row(textRow, two.textRect().x1, two.textRect().x2), textBefore)
      << "the focused hot word was not shown inverted";
}

TEST_F(FocusTest, SettingTheCardModeClearsTheFocus) {
  ASSERT_EQ(load(*page, "page", kObjects), 1);
  moveCardFocus(*page, ObjFocusLast);
  ASSERT_EQ(focusState(*page), "three#1");
  setCardMode(*page, ModeRun);
  EXPECT_EQ(focusState(*page), "none");
  // The focus is given again so that clearCard has a holder to drop along with the objects.
  moveCardFocus(*page, ObjFocusFirst);
  clearCard(*page);
  EXPECT_FALSE(page->selected);
  EXPECT_TRUE(objectsOf(*page).empty());
}

}  // namespace
}  // namespace nuvra
