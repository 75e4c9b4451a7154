#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/card_file.h"
#include "content/card_focus.h"
#include "platform/bios_keys.h"
#include "reader_fixture.h"
#include "support/beep.h"

namespace nuvra {
namespace {

using Messages = std::vector<std::string>;
using testlib::TestBook;

// Hot words and objects that show nothing on the screen must not answer
// clicks, Tab or Enter there: only what is drawn does.
class ShownOnlyTest : public testlib::ReaderFixture {
 protected:
  void press(uint16_t keyWord, uint8_t shift = 0) {
    at += 100;
    pc::headlessBackend()->injectKey(keyWord, shift, at);
    runUntilQuiet();
  }
  void click(vistel::Point p) {
    clickAt(p);
    runUntilQuiet();
  }
  // The focused object's name, with "#n" when its hot word n has the focus.
  std::string focused() {
    PageObject* o = focusHolder(*reader->pageCard);
    if (o == nullptr) o = focusHolder(*reader->backgroundCard);
    if (o == nullptr) return "";
    std::string name(o->name.view());
    if (o->text.selectedHotWord > 0) name += "#" + std::to_string(o->text.selectedHotWord);
    return name;
  }
  PageObject& object(const char* name) {
    PageObject* o = findByName(*reader->pageCard, name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // A point inside the first line of the object's text: on its first word.
  vistel::Point onFirstWord(const char* name) {
    const vistel::Rect r = object(name).textRect();
    return vistel::Point{static_cast<int16_t>(r.x1 + 4), static_cast<int16_t>(r.y1 + 4)};
  }

  // An object record whose text is one hot word "caldo" and whose click
  // handler shows its name.
  static std::string hot(const std::string& record, const std::string& name,
                         const std::string& words = "mappa") {
    return "-" + record + "\r\n\"\\:caldo\\" + words + "\\.\\\r\n:showMsg " + name + "\r\n";
  }
  static TestBook book(const std::string& objects) {
    TestBook b;
    b.plainPage("intro", "", "", objects);
    b.bookScript(":caldo\nshowMsg caldo");
    return b;
  }
};

TEST_F(ShownOnlyTest, ClicksFindHotWordsOnlyWhereTheTextIsDrawn) {
  const std::string longWord = "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmm";
  open(book(hot("R\"testo @10,10 D200,60", "testo") + hot("O\"ovale @10,100 D200,60", "ovale") +
            hot("P\"foto @250,10 D200,60", "foto") +
            // A word too long for its line runs on into the right margin,
            // where it is cut off.
            hot("R\"lungo @250,100 D150,60 h40", "lungo", longWord)));
  struct Case {
    const char* what;
    vistel::Point at;
    Messages shown;
  };
  const vistel::Rect lungo = object("lungo").textRect();
  const Case cases[] = {
      {"the hot word of a rectangle", onFirstWord("testo"), {"caldo"}},
      {"where an oval's text would be", onFirstWord("ovale"), {"ovale"}},
      {"where a picture's text would be", onFirstWord("foto"), {"foto"}},
      {"on the long word, inside the text's rectangle", onFirstWord("lungo"), {"caldo"}},
      {"on the long word where the margin cuts it off",
       vistel::Point{static_cast<int16_t>(lungo.x2 + 10), static_cast<int16_t>(lungo.y1 + 4)},
       {"lungo"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    click(c.at);
    EXPECT_EQ(take(), c.shown);
  }
}

TEST_F(ShownOnlyTest, TabSkipsWhatShowsNothing) {
  // basso's hot word lies on its fourth line, below the bottom of the object.
  open(book(hot("O\"ovale @10,10 D100,60", "ovale") + hot("R\"nascosto @10,80 D60,30 I", "x") +
            hot("R\"fuori @700,10 D60,30", "x") +
            "-R\"basso @200,10 D100,40\r\n\"uno\r\n\"due\r\n\"tre\r\n\"\\:caldo\\quattro\\.\\\r\n"
            ":showMsg basso\r\n" +
            hot("R\"bottone @200,100 D100,40", "bottone")));
  Messages forward;
  for (int i = 0; i < 6; ++i) {
    press(pc::kKeyTab);
    forward.push_back(focused());
  }
  EXPECT_EQ(forward, (Messages{"ovale", "basso", "bottone", "bottone#1", "", "ovale"}));
  Messages backward;
  for (int i = 0; i < 5; ++i) {
    press(pc::kKeyShiftTab);
    backward.push_back(focused());
  }
  EXPECT_EQ(backward, (Messages{"", "bottone#1", "bottone", "basso", "ovale"}));
}

TEST_F(ShownOnlyTest, EnterDoesNotClickAFocusedObjectThatNoLongerShows) {
  struct Case {
    const char* what;
    const char* command;
  };
  const Case cases[] = {
      {"hidden", "hide bottone"},
      {"moved out of its card", "move bottone 700"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (reader != nullptr) reader->destroy(rqm::DestroyDefault);
    reader = nullptr;
    open(book(hot("R\"bottone @200,100 D100,40", "bottone")));
    press(pc::kKeyTab);
    ASSERT_EQ(focused(), "bottone");
    send(c.command);
    beeps();
    press(pc::kKeyEnter);
    EXPECT_TRUE(take().empty()) << "the object was clicked";
    EXPECT_EQ(beeps(), 1) << "Enter finds nothing to click and Proceed is disabled";
  }
}

}  // namespace
}  // namespace nuvra
