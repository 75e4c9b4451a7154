#include "graphics/text_block.h"
#include "graphics/driver_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/font.h"
#include "graphics/graphics_port.h"
#include "graphics/text.h"
#include "platform/heap.h"
#include "testlib/screen_fixture.h"

namespace vistel {
namespace {

struct Line {
  std::string text;
  int x, y;
  friend bool operator==(const Line&, const Line&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << "\"" << l.text << "\" at (" << l.x << ", " << l.y << ")";
  }
};

// Records every piece the layout hands to drawRange, with the position it
// was placed at, and draws it as usual.
class RecordingBlock : public TextBlock {
 public:
  using TextBlock::TextBlock;
  void drawRange(const char* start, const char* end) override {
    lines.push_back(Line{std::string(start, end), getX(), getY()});
    TextBlock::drawRange(start, end);
  }
  std::vector<Line> lines;
};

class TextBlockTest : public testlib::ScreenFixture {
 protected:
  void SetUp() override {
    testlib::ScreenFixture::SetUp();
    driver.defaultFont = sysVga14Font();
    setFont(sysVga14Font());
    driver.port.style = 0;
  }
  void TearDown() override {
    driver.port.style = 0;
    driver.defaultFont = nullptr;
  }
  static int width(const char* text) { return textWidth(text); }

  // 14-pixel font: ascent 11, lines 14 + 2 apart.
  static constexpr int kAscent = 11;
  static constexpr int kLineStep = 16;
};

TEST_F(TextBlockTest, WrapsAtSpacesAndLineFeeds) {
  struct Case {
    const char* what;
    const char* text;
    int width;
    std::vector<std::string> lines;  // the pieces drawn, the caret line as ""
  };
  const int a = width("a");
  const int word = width("word");
  const Case cases[] = {
      {"fits on one line", "one two", width("one two"), {"one two"}},
      // The line keeps the a and one space; the next starts at the b.
      {"two spaces at a break", "a  b", a, {"a ", "b"}},
      {"a word wider than the block stands alone", "word x", word - 3, {"word", "x"}},
      {"line feeds end lines", "ab\ncd", 300, {"ab", "cd"}},
      {"empty lines between line feeds", "ab\n\ncd", 300, {"ab", "", "cd"}},
      {"a final line feed adds the caret line", "ab\n", 300, {"ab", ""}},
      {"an empty text is only the caret line", "", 300, {""}},
      {"spaces before a break are kept on the line", "aa   bb", width("aa  "), {"aa  ", "bb"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingBlock block(c.text, 0);
    block.drawBlock(makeRect(20, 30, 20 + c.width, 300));
    ASSERT_EQ(block.lines.size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(block.lines[i].text, c.lines[i]) << "line " << i;
      EXPECT_EQ(block.lines[i].x, 20) << "line " << i;
      EXPECT_EQ(block.lines[i].y, 30 + kAscent + int(i) * kLineStep) << "line " << i;
    }
  }
}

TEST_F(TextBlockTest, AlignmentPlacesEachLine) {
  const Rect r = makeRect(100, 50, 200, 400);
  const int w1 = width("ab");
  const int w2 = width("abc");
  struct Case {
    int16_t alignment;
    std::vector<Line> lines;
  };
  const int y1 = 50 + kAscent, y2 = y1 + kLineStep, y3 = y2 + kLineStep;
  const Case cases[] = {
      {AlignLeft, {{"ab", 100, y1}, {"abc", 100, y2}, {"", 100, y3}}},
      {AlignCentre,
       {{"ab", 100 + (100 - w1) / 2, y1}, {"abc", 100 + (100 - w2) / 2, y2}, {"", 150, y3}}},
      {AlignRight, {{"ab", 200 - w1, y1}, {"abc", 200 - w2, y2}, {"", 200, y3}}},
      // Any other value leaves the position alone: the lines follow each other.
      {7, {{"ab", 110, 60}, {"abc", 110 + w1, 60}, {"", 110 + w1 + w2, 60}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("alignment " + std::to_string(c.alignment));
    RecordingBlock block("ab\nabc\n", 0);
    block.alignment = c.alignment;
    moveTo(110, 60);
    block.drawBlock(r);
    EXPECT_EQ(block.lines, c.lines);
  }
}

TEST_F(TextBlockTest, CentringTruncatesTowardZero) {
  // A line wider than the block: the odd overhang is halved towards zero, so
  // the line starts half a pixel right of a floored centre.
  RecordingBlock block("abcdefgh", 0);
  block.alignment = AlignCentre;
  const int w = width("abcdefgh");
  const int blockWidth = w % 2 == 0 ? 5 : 6;
  const int overhang = w - blockWidth;  // odd and positive
  ASSERT_EQ(overhang % 2, 1);
  block.drawBlock(makeRect(10, 0, 10 + blockWidth, 100));
  ASSERT_FALSE(block.lines.empty());
  EXPECT_EQ(block.lines[0].x, 10 - (overhang - 1) / 2);
}

TEST_F(TextBlockTest, LastLinesBelowTheRectStillDrawWithinOneLineStep) {
  // Baselines at 11, 27, 43, 59...; a 40-pixel block draws while y < 40 + 16.
  RecordingBlock block("a\nb\nc\nd\ne", 0);
  block.drawBlock(makeRect(0, 0, 100, 40));
  // The line feed after c still places the caret line, at the next baseline.
  const std::vector<Line> expected = {{"a", 0, 11}, {"b", 0, 27}, {"c", 0, 43}, {"", 0, 59}};
  EXPECT_EQ(block.lines, expected);
  // The clip keeps the third line's rows below 40 off the screen.
  expectPixels(makeRect(0, 40, 100, 60), [](int, int) { return 0; });
}

TEST_F(TextBlockTest, ClipsToTheRectAndRestoresClipAndFont) {
  const Rect screen = makeRect(0, 0, 640, 480);
  setFont(dosVgaFont());
  setColor(9);
  RecordingBlock block("WWWWWWWW", 0);  // one word much wider than the block
  const Rect r = makeRect(30, 30, 50, 60);
  block.drawBlock(r);
  ASSERT_EQ(block.lines.size(), 1u);
  int inside = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (at(x, y) == 0) continue;
      ASSERT_TRUE(contains(r, Point{int16_t(x), int16_t(y)})) << "(" << x << ", " << y << ")";
      ++inside;
    }
  }
  EXPECT_GT(inside, 0);
  Rect clip;
  getClip(clip);
  EXPECT_EQ(clip, screen);
  EXPECT_EQ(getFont(), dosVgaFont());

  // A rect outside the clip lays out nothing at all.
  setClip(makeRect(0, 0, 20, 20));
  RecordingBlock outside("abc", 0);
  outside.drawBlock(r);
  EXPECT_TRUE(outside.lines.empty());
}

TEST_F(TextBlockTest, BoldWordsAreWiderSoLinesBreakEarlier) {
  const int w = width("aa aa");
  RecordingBlock plain("aa aa", 0);
  plain.drawBlock(makeRect(0, 0, w, 100));
  EXPECT_EQ(plain.lines.size(), 1u);

  driver.port.style = StyleBold;
  RecordingBlock bold("aa aa", 0);
  bold.drawBlock(makeRect(0, 0, w, 100));
  ASSERT_EQ(bold.lines.size(), 2u);
  EXPECT_EQ(bold.lines[0].text, "aa");
  EXPECT_EQ(bold.lines[1].text, "aa");
}

TEST_F(TextBlockTest, MeasuringWordsAndLines) {
  TextBlock block("", 0);
  const char* text = "  ab cd\nef";
  const char* p = text;
  EXPECT_EQ(block.nextWordWidth(&p), width("  ab"));
  EXPECT_EQ(p, text + 4);
  EXPECT_EQ(block.nextWordWidth(&p), width(" cd"));
  EXPECT_EQ(p, text + 7);  // stops at the LF

  p = text;
  EXPECT_EQ(block.measureLine(&p, 300), width("  ab cd"));
  EXPECT_EQ(p, text + 7);
}

TEST_F(TextBlockTest, SkipLinesFindsWhereALineStarts) {
  TextBlock block("one two three\nfour", 0);
  block.font = dosVgaFont();  // 8 pixels a character: "one two " fits 64
  const Rect r = makeRect(0, 0, 64, 100);
  EXPECT_STREQ(block.skipLines(0, r), "one two three\nfour");
  EXPECT_STREQ(block.skipLines(1, r), "three\nfour");
  EXPECT_STREQ(block.skipLines(2, r), "four");
  EXPECT_STREQ(block.skipLines(5, r), "");
  EXPECT_STREQ(block.skipLines(1, r, "x y"), "");
  EXPECT_EQ(getFont(), sysVga14Font());
}

TEST_F(TextBlockTest, SetTextOwnsCopiesAndFreesThem) {
  const uint64_t before = pc::heap::allocatedBytes();
  {
    char source[] = "a text long enough to be more than allocator bookkeeping";
    TextBlock block(source, 1);
    EXPECT_TRUE(block.ownsText);
    EXPECT_NE(block.text, source);
    EXPECT_STREQ(block.text, source);
    EXPECT_EQ(block.font, sysVga14Font());
    EXPECT_EQ(block.alignment, AlignLeft);

    // Its own copy set again is copied before the old one is freed.
    block.setText(block.text, 1);
    EXPECT_STREQ(block.text, source);
    block.setText(block.text, 0);
    EXPECT_STREQ(block.text, source);

    block.setText(source, 0);
    EXPECT_EQ(block.text, source);
    EXPECT_FALSE(block.ownsText);
    block.setText(nullptr, 1);
    EXPECT_STREQ(block.text, "");
    EXPECT_FALSE(block.ownsText);
    block.setText(source, 2);  // only 1 asks for a copy
    EXPECT_EQ(block.text, source);
    block.setText(source, 1);
  }
  EXPECT_EQ(pc::heap::allocatedBytes(), before);
  EXPECT_TRUE(pc::heap::isConsistent());
}

}  // namespace
}  // namespace vistel
