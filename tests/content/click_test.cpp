/*
 * Sends mouse presses to a page card lying over a background card and checks which event reaches
 * which object. SetUp loads both cards but leaves them out of run mode, so a test calls
 * startReading before it expects deliveries. Presses go in through clickAt in screen coordinates,
 * runUntilQuiet lets their messages run, and deliveredNames turns what the reader recorded into
 * short strings to compare. The time between presses matters, since two quick ones on one object
 * make a double click.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/card.h"
#include "content/card_file.h"
#include "content/card_focus.h"
#include "content/content_state.h"
#include "content/hyper_text.h"
#include "content/page_area_fixture.h"
#include "content/page_object.h"
#include "views/drawing.h"

namespace nuvra {
namespace {

// On the page (transparent): "a" with a click handler, "b" whose text is one
// hot word with the target p2. On the background: "c".
constexpr const char* kPageFile =
    "-R\"a @10,10 D100,50\r\n:beep\r\n"
    "-R\"b @200,10 D150,60 F1\r\n\"\\:p2\\map\\.\\\r\n";
constexpr const char* kBackgroundFile = "-R\"c @10,200 D100,50\r\n";

class ClickTest : public testlib::PageAreaFixture {
 protected:
  void SetUp() override {
    PageAreaFixture::SetUp();
    ASSERT_EQ(load(*background, "bkg", kBackgroundFile), 1);
    ASSERT_EQ(load(*page, "page", kPageFile), 1);
  }

  void startReading() {
    setCardMode(*page, ModeRun);
    setCardMode(*background, ModeRun);
  }

  // The name must be on one of the two cards; the page is searched first.
  PageObject& object(const char* name) {
    PageObject* o = findByName(*page, name);
    if (o == nullptr) o = findByName(*background, name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }

  // A point on b's hot word, checked with the same layout a click uses.
  vistel::Point onHotWord() {
    PageObject& b = object("b");
    const vistel::Rect r = b.textRect();
    // The hot word opens b's text, so 2 right and 4 down from the corner falls in its first
    // character, 8 wide and 16 high in font 1.
    const vistel::Point p{static_cast<int16_t>(r.x1 + 2), static_cast<int16_t>(r.y1 + 4)};
    EXPECT_EQ(hitTestHotWord(b.text, r, p), 1) << "the hot word is not where the test clicks";
    return p;
  }

  std::vector<std::string> deliveredNames() const {
    std::vector<std::string> names;
    for (const auto& d : reader->deliveries)
      names.push_back(d.name + " on " + nameOf(d.object));
    return names;
  }
  static std::string nameOf(const PageObject* o) {
    if (o == nullptr) return "nothing";
    return o->name.empty() ? std::string("a card") : std::string(o->name.view());
  }
};

// A third quick press starts a new pair, so it is a click again. A press on a hot word sends the
// word's target in place of a click or double click, yet still counts as the first half of a pair:
// the press beside it becomes @dblClick. Neither b nor c has a script, so an event is delivered
// whether or not a handler exists.
TEST_F(ClickTest, QuickPressesMakeDoubleClicksOnlyOnTheSameObject) {
  enum Spot { A, BPlain, BHot, Pause };
  struct Case {
    const char* what;
    std::vector<Spot> spots;
    std::vector<std::string> delivered;
  };
  const Case cases[] = {
      {"three quick presses on one object",
       {A, A, A},
       {"@click on a", "@dblClick on a", "@click on a"}},
      {"a double press whose first half landed on another object",
       {A, BPlain},
       {"@click on a", "@click on b"}},
      {"slow presses", {A, Pause, A}, {"@click on a", "@click on a"}},
      {"a hot word during a double click", {BHot, BHot}, {"p2 on b", "p2 on b"}},
      {"a hot word, then the same object beside it", {BHot, BPlain}, {"p2 on b", "@dblClick on b"}},
  };
  startReading();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reader->deliveries.clear();
    // Without this gap, the last press of one case could pair with the first of the next.
    pause();
    for (Spot s : c.spots) {
      switch (s) {
        case A:
          clickAt(inside(object("a")));
          break;
        case BPlain:
          // 50 down is still within b's height of 60 but below its single line of text.
          clickAt(inside(object("b"), 5, 50));
          break;
        case BHot:
          clickAt(onHotWord());
          break;
        case Pause:
          pause();
          break;
      }
    }
    runUntilQuiet();
    EXPECT_EQ(deliveredNames(), c.delivered);
  }
}

TEST_F(ClickTest, TransparentPageCardLetsPressesThroughToTheBackground) {
  struct Case {
    const char* what;
    const char* pageFile;
    vistel::Point at;  // in the page area
    std::vector<std::string> delivered;
  };
  // c covers x from 10 to 110 and y from 200 to 250, so this point is on it; the next one misses
  // a, b and c.
  const vistel::Point onC{20, 210};
  const vistel::Point empty{400, 300};
  const Case cases[] = {
      {"a transparent page, on a background object", kPageFile, onC, {"@click on c"}},
      {"a transparent page, where nothing is", kPageFile, empty, {}},
      {"an opaque page, over a background object", "=AP\r\n:beep\r\n", onC, {"@click on a card"}},
      {"an opaque page, on its own object", "=AP\r\n-R\"d @10,200\r\n", onC, {"@click on d"}},
      {"a patterned page that leaves pixels alone", "=AP1T\r\n", onC, {"@click on c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GE(load(*page, "page", c.pageFile), 1);
    startReading();
    reader->deliveries.clear();
    pause();
    clickAt(vistel::Point{static_cast<int16_t>(kPageAreaOrigin.x + c.at.x),
                          static_cast<int16_t>(kPageAreaOrigin.y + c.at.y)});
    runUntilQuiet();
    EXPECT_EQ(deliveredNames(), c.delivered);
    // nameOf gives "a card" for either card, so the pointer is needed to show that it was the
    // page.
    if (c.delivered == std::vector<std::string>{"@click on a card"}) {
      EXPECT_EQ(contentState.clickedObject, page);
    }
  }
}

// The same press on a that is lost here is delivered after startReading, which shows that the mode
// held it back and not the position.
TEST_F(ClickTest, PressesBeforeRunModeAreAbsorbed) {
  ASSERT_EQ(load(*page, "page", std::string("=AP\r\n:beep\r\n") + kPageFile), 1);
  clickAt(inside(object("a")));
  clickAt(vistel::Point{static_cast<int16_t>(kPageAreaOrigin.x + 400),
                        static_cast<int16_t>(kPageAreaOrigin.y + 300)});
  runUntilQuiet();
  EXPECT_TRUE(reader->deliveries.empty());
  EXPECT_EQ(contentState.clickedObject, nullptr);

  startReading();
  pause();
  clickAt(inside(object("a")));
  runUntilQuiet();
  EXPECT_EQ(deliveredNames(), std::vector<std::string>{"@click on a"});
}

TEST_F(ClickTest, ModeMessagesApplyTheInitialVisibility) {
  ASSERT_EQ(load(*page, "page", "-R\"shown\r\n-R\"hid I\r\n"), 1);
  PageObject& shown = object("shown");
  PageObject& hid = object("hid");
  // Both objects start opposite to what their file asks, so entering run mode has to change each
  // of them.
  rqm::hide(&shown, false);
  rqm::show(&hid, false);
  struct Case {
    int32_t mode;
    int16_t shownHidden;
    int16_t hidHidden;
  };
  // Run and none show each object as its card file asked; edit shows all.
  const Case cases[] = {{ModeRun, 0, 1}, {ModeEdit, 0, 0}, {ModeNone, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    setCardMode(*page, c.mode);
    EXPECT_EQ(page->cardMode, c.mode);
    EXPECT_EQ(shown.mode, c.mode);
    EXPECT_EQ(shown.hidden, c.shownHidden);
    EXPECT_EQ(hid.hidden, c.hidHidden);
  }
  EXPECT_EQ(shown.handle(ObjIdentify), rqm::MsgHandled);
}

}  // namespace
}  // namespace nuvra
