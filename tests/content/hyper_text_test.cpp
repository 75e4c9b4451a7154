#include "content/hyper_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "graphics/font.h"
#include "testlib/screen_fixture.h"

namespace nuvra {

// Laid out in "DOS VGA": every character 8 wide, lines 16 high (ascent 12, no
// leading), so each character's box is known without looking at glyphs.
class HyperTextTest : public testlib::ScreenFixture {
 protected:
  void SetUp() override {
    testlib::ScreenFixture::SetUp();
    text.font = vistel::dosVgaFont();
  }

  void setText(const char* s) { text.setText(s, 1); }

  // Pixel values found in the box of character columns [c1, c2) of line `line`.
  std::set<int> valuesIn(int c1, int c2, int line) const {
    return testlib::ScreenFixture::valuesIn(
        vistel::makeRect(c1 * 8, line * 16, c2 * 8, line * 16 + 16));
  }

  void draw(const vistel::Rect& r, const ColorCode& back) {
    drawHyperText(text, r, kFill, kText, kHot, back);
  }

  static constexpr ColorCode kFill{15, Transparent, 0};
  static constexpr ColorCode kText{2, Transparent, 0};
  static constexpr ColorCode kHot{9, Transparent, 0};
  static constexpr ColorCode kBack{4, Transparent, 0};
  HyperText text;
};

TEST_F(HyperTextTest, HotWordInTheMiddleOfALine) {
  // "see the map now": "see " is columns 0-3, "the map" 4-10, " now" 11-14.
  setText("see \\:p2\\the map\\.\\ now");
  const vistel::Rect r = vistel::makeRect(0, 0, 200, 100);
  struct Case {
    vistel::Point p;
    int16_t hotWord;
  };
  const Case cases[] = {{{10, 5}, 0},  {{31, 5}, 0},  {{32, 0}, 1}, {{60, 8}, 1},
                        {{87, 15}, 1}, {{87, 16}, 0}, {{88, 5}, 0}, {{100, 5}, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(hitTestHotWord(text, r, c.p), c.hotWord) << "at (" << c.p.x << ", " << c.p.y << ")";
  }
  EXPECT_EQ(hotWordCount(text), 1);
  char name[128] = "unchanged";
  hotWordTarget(text, 1, name, sizeof name);
  EXPECT_STREQ(name, "p2");

  draw(r, kBack);
  // The marked words lie on their own background, in the marked colour; the
  // rest in the text colour straight on the screen.
  EXPECT_EQ(valuesIn(4, 11, 0), (std::set<int>{4, 9}));
  EXPECT_EQ(valuesIn(0, 4, 0), (std::set<int>{0, 2}));
  EXPECT_EQ(valuesIn(11, 15, 0), (std::set<int>{0, 2}));
  EXPECT_EQ(valuesIn(15, 25, 0), (std::set<int>{0})) << "nothing drawn after the text";
}

TEST_F(HyperTextTest, NoBackgroundWhenItIsTheFillCode) {
  setText("\\:p\\map\\.\\");
  draw(vistel::makeRect(0, 0, 200, 100), kFill);
  EXPECT_EQ(valuesIn(0, 3, 0), (std::set<int>{0, 9}));
}

TEST_F(HyperTextTest, SelectedHotWordIsInverted) {
  setText("ab\\:x\\cd\\.\\ \\:y\\ef\\.\\");
  ASSERT_EQ(selectHotWord(text, 2), 1);
  draw(vistel::makeRect(0, 0, 200, 100), kBack);
  EXPECT_EQ(valuesIn(2, 4, 0), (std::set<int>{4, 9})) << "hot word 1 is not selected";
  // XOR with white: background 4 becomes 11, ink 9 becomes 6.
  EXPECT_EQ(valuesIn(5, 7, 0), (std::set<int>{11, 6}));
}

TEST_F(HyperTextTest, HotWordBrokenAcrossTwoLines) {
  // Six columns wide: "ab cd" on the first line, "ef gh" on the second, with
  // the hot word "cd ef" split between them.
  setText("ab \\:x\\cd ef\\.\\ gh");
  const vistel::Rect r = vistel::makeRect(0, 0, 48, 100);
  EXPECT_EQ(hitTestHotWord(text, r, vistel::Point{28, 5}), 1);
  EXPECT_EQ(hitTestHotWord(text, r, vistel::Point{4, 20}), 1);
  EXPECT_EQ(hitTestHotWord(text, r, vistel::Point{12, 5}), 0);
  EXPECT_EQ(hitTestHotWord(text, r, vistel::Point{28, 20}), 0);

  selectHotWord(text, 1);
  draw(r, kBack);
  EXPECT_EQ(valuesIn(3, 5, 0), (std::set<int>{11, 6}));
  EXPECT_EQ(valuesIn(0, 2, 1), (std::set<int>{11, 6}));
  EXPECT_EQ(valuesIn(2, 5, 1), (std::set<int>{0, 2}));
}

TEST_F(HyperTextTest, MarkupVariants) {
  struct Case {
    const char* text;
    vistel::Point hit;  // one point, with the hot word expected there
    int16_t hotWord;
    int16_t count;
    int markedColumn;  // a column drawn on the marked background, or -1
  };
  const Case cases[] = {
      // ';' marks but is neither counted nor clickable.
      {"\\;x\\ab\\.\\ cd", {4, 5}, 0, 0, 0},
      // A hot word without its end tag runs to the end of the text.
      {"\\:t\\ab cd", {28, 5}, 1, 1, 3},
      // A doubled backslash draws one backslash ("a\:b") and opens no tag; the
      // count still sees a backslash before ':'.
      {"a\\\\:b", {12, 5}, 0, 1, -1},
      // Unknown tags draw nothing and change nothing.
      {"\\?zz\\ab", {4, 5}, 0, 0, -1},
      // An unterminated tag swallows the rest of the text.
      {"ab\\:xyz", {20, 5}, 0, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    clear();
    setText(c.text);
    const vistel::Rect r = vistel::makeRect(0, 0, 200, 100);
    EXPECT_EQ(hitTestHotWord(text, r, c.hit), c.hotWord);
    EXPECT_EQ(hotWordCount(text), c.count);
    draw(r, kBack);
    if (c.markedColumn >= 0) {
      EXPECT_TRUE(valuesIn(c.markedColumn, c.markedColumn + 1, 0).count(4));
    } else {
      EXPECT_FALSE(valuesIn(0, 25, 0).count(4)) << "nothing is marked";
    }
  }
}

TEST_F(HyperTextTest, TagsTakeNoWidthAndDoubledBackslashOne) {
  struct Case {
    const char* text;
    int inkColumns;  // columns that hold ink when drawn
  };
  const Case cases[] = {
      {"\\:long target\\ab\\.\\", 2},
      {"a\\\\:b", 4},
      {"\\;\\\\.\\x", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    clear();
    setText(c.text);
    draw(vistel::makeRect(0, 0, 200, 100), kFill);
    int last = -1;
    for (int col = 0; col < 25; ++col) {
      if (valuesIn(col, col + 1, 0).size() > 1) last = col;
    }
    EXPECT_EQ(last + 1, c.inkColumns);
  }
}

TEST_F(HyperTextTest, SelectHotWordKeepsToTheCount) {
  setText("\\:a\\x\\.\\ \\:b\\y\\.\\");
  struct Case {
    int16_t n;
    int16_t result;
    int16_t selected;
  };
  const Case cases[] = {{-1, 0, 0}, {0, 0, 0}, {1, 1, 1}, {2, 1, 2}, {3, 0, 0}};
  for (const Case& c : cases) {
    text.selectedHotWord = 1;
    EXPECT_EQ(selectHotWord(text, c.n), c.result) << "n = " << c.n;
    EXPECT_EQ(text.selectedHotWord, c.selected) << "n = " << c.n;
  }
}

TEST_F(HyperTextTest, Targets) {
  struct Case {
    const char* text;
    int16_t n;
    size_t capacity;
    const char* expected;
  };
  const Case cases[] = {
      {"go \\:\\Old Town\\.\\ now", 1, 128, "_old_town"},
      {"\\:\\Old Town\\.\\", 1, 5, "_old"},
      {"\\:\\Old Town", 1, 128, "_old_town"},
      {"\\:a\\x\\.\\ \\:cap2\\y\\.\\", 2, 128, "cap2"},
      {"\\:cap2\\y", 1, 3, "ca"},
      {"\\:cap2", 1, 128, "cap2"},
      {"\\:\\", 1, 128, "_"},
      {"\\:a\\x", 2, 128, "unchanged"},
      {"\\:a\\x", 0, 128, "unchanged"},
  };
  for (const Case& c : cases) {
    // Bytes past the capacity stay as they were.
    const bool unchanged = std::strcmp(c.expected, "unchanged") == 0;
    char buffer[130];
    std::memset(buffer, '#', sizeof buffer);
    if (unchanged) std::memcpy(buffer, "unchanged", 10);
    setText(c.text);
    hotWordTarget(text, c.n, buffer, c.capacity);
    EXPECT_STREQ(buffer, c.expected) << c.text << " #" << c.n;
    if (!unchanged) {
      EXPECT_EQ(buffer[c.capacity], '#') << c.text;
    }
  }
}

// The runs a screen reader and the text tool get: the words of each hot word
// apart, with the number a click on them finds.
TEST_F(HyperTextTest, RunsAsAReaderSeesThem) {
  struct Case {
    const char* text;
    std::vector<std::pair<std::string, int16_t>> runs;
  };
  const Case cases[] = {
      {"plain words", {{"plain words", 0}}},
      {"see \\:map\\the map\\.\\ now", {{"see ", 0}, {"the map", 1}, {" now", 0}}},
      {"\\:a\\one\\:b\\two", {{"one", 1}, {"two", 2}}},
      {"\\;\\marked\\.\\ and a \\\\ backslash", {{"marked", 0}, {" and a \\ backslash", 0}}},
      {"\\:x\\hot\\;\\then marked\\.\\", {{"hot", 1}, {"then marked", 0}}},
      {"\\?unknown tag\\ kept \\:open", {{" kept ", 0}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    setText(c.text);
    std::vector<std::pair<std::string, int16_t>> got;
    for (const TextRun& r : textRuns(text))
      got.emplace_back(r.text, r.hotWord);
    EXPECT_EQ(got, c.runs) << c.text;
  }
  setText("go \\:\\Old Town\\.\\ now \\:cap2\\y");
  EXPECT_EQ(hotWordTargetText(text, 1), "_old_town");
  EXPECT_EQ(hotWordTargetText(text, 2), "cap2");
  EXPECT_EQ(hotWordTargetText(text, 3), "");
}

}  // namespace nuvra
