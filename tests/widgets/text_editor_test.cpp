/*
 * Tests the multi-line TextEditor and the single-line InputLine: typing and edit keys, the
 * capacity limit, caret placement by key and mouse, scrolling, and the look of caret and focus.
 * Most tests get their editor from makeEditor, which lets it work directly in the fixture's
 * buffer, so results can be read from the editor and from the raw bytes. Keys and clicks take
 * effect during runUntilQuiet, and the caret is compared as an index into the text. The last test
 * covers text that the editor copies instead.
 */
#include "widgets/text_editor.h"
#include "graphics/driver_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/font.h"
#include "graphics/graphics_port.h"
#include "graphics/palette.h"
#include "graphics/text.h"
#include "views/drawing.h"
#include "widgets/input_line.h"
#include "widgets_fixture.h"

namespace rqm {
namespace {

class TextEditorTest : public WidgetsFixture {
 protected:
  // A field whose buffer has room for capacity characters and a guard byte after them.
  template <class Editor>
  Editor* makeEditor(const char* initial, int16_t capacity,
                     vistel::Point size = vistel::Point{300, 24}) {
    // The size is the capacity plus a terminating zero plus one guard byte: with capacity 5 the
    // zero can reach index 5, and index 6 must stay '#'. Assigning again may move or overwrite the
    // storage, so an editor made earlier must not be used after the next makeEditor.
    buffer.assign(static_cast<size_t>(capacity) + 2, '#');
    std::strcpy(buffer.data(), initial);
    auto* e = new Editor(app, vistel::Point{40, 40}, size);
    // The last argument 0 makes the editor use the given buffer in place; the final test passes 1
    // to get a copy.
    e->setText(buffer.data(), capacity, 0);
    redraw(e);
    return e;
  }
  void focusByKeys(TextEditor* e) { ASSERT_EQ(e->handle(MsgTakeFocus), MsgHandled); }
  int caretIndex(const TextEditor* e) const { return static_cast<int>(e->caret - e->text); }
  int edits() const {
    int n = 0;
    // The comparison adds 1 for each MsgEdited that the owner received and 0 for other messages.
    for (int32_t m : app->received)
      n += m == MsgEdited;
    return n;
  }

  std::vector<char> buffer;
};

TEST_F(TextEditorTest, InputLineAtCapacityIgnoresCharactersButStillAnswersEdited) {
  InputLine* line = makeEditor<InputLine>("abc", 5);
  focusByKeys(line);
  // Starting from "abc" with capacity 5, x and y fill the field and z is dropped, yet all three
  // keys are reported as edits.
  type("xyz");
  runUntilQuiet();
  EXPECT_STREQ(line->text, "abcxy");
  EXPECT_EQ(buffer[6], '#') << "nothing is written past capacity + 1";
  EXPECT_EQ(edits(), 3);
  EXPECT_EQ(caretIndex(line), 5);
}

TEST_F(TextEditorTest, EditKeysInAnInputLine) {
  struct Case {
    std::vector<uint16_t> keys;
    const char* text;
    int caret;
    int edits;
  };
  // The caret starts at 7. In the first case two Lefts bring it to 5, and Backspace removes the d
  // at index 4, leaving the caret there. Keys that change nothing, such as Backspace at the start
  // or Delete at the end, must not report an edit.
  const Case cases[] = {
      {{pc::kKeyLeft, pc::kKeyLeft, pc::kKeyBackspace}, "abc ef", 4, 1},
      {{pc::kKeyHome, pc::kKeyDelete}, "bc def", 0, 1},
      {{pc::kKeyHome, pc::kKeyRight, 'X'}, "aXbc def", 2, 1},
      {{pc::kKeyHome, pc::kKeyEnd}, "abc def", 7, 0},
      {{pc::kKeyHome, pc::kKeyBackspace, pc::kKeyLeft}, "abc def", 0, 0},
      {{pc::kKeyDelete, pc::kKeyRight}, "abc def", 7, 0},
      {{pc::kKeyEnter, pc::kKeyUp, pc::kKeyDown}, "abc def", 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    InputLine* line = makeEditor<InputLine>("abc def", 20);
    focusByKeys(line);
    EXPECT_EQ(caretIndex(line), 7) << "an input line starts with the caret at the end";
    // Making and focusing the line may have sent messages to the owner, which should not mix with
    // those of the keys.
    app->received.clear();
    for (uint16_t k : c.keys)
      key(k);
    runUntilQuiet();
    EXPECT_STREQ(line->text, c.text);
    EXPECT_EQ(caretIndex(line), c.caret);
    EXPECT_EQ(edits(), c.edits);
    // The line edits the shared buffer, so it has to be gone before the next round refills it.
    line->handle(MsgDropFocus);
    line->destroy(DestroyDefault);
  }
  // Enter, Up and Down went on to the owner; an editor itself takes Enter as a new line.
  TextEditor* editor = makeEditor<TextEditor>("ab", 20, vistel::Point{300, 60});
  focusByKeys(editor);
  key(pc::kKeyEnter);
  runUntilQuiet();
  EXPECT_STREQ(editor->text, "\nab");
}

TEST_F(TextEditorTest, ClickPutsTheCaretOnTheNearestCharacterBoundary) {
  InputLine* line = makeEditor<InputLine>("WiW", 20);
  const vistel::Rect r = line->textRect();
  const int baseline = r.y1 + vistel::driver.defaultFont->ascent();
  // Boundaries of "WiW": 0, after W, after Wi, after WiW.
  std::vector<int> edge;
  // Entry k of edge becomes the x of the boundary before character k, measured from the start of
  // the text, so the list runs from the left edge to the end of the last W.
  const char* s = line->text;
  for (int k = 0; k <= 3; ++k)
    edge.push_back(r.x1 + vistel::styledRangeWidth(vistel::driver.port, s, s + k));
  struct Case {
    int x;
    int caret;
  };
  const Case cases[] = {
      {r.x1 - 2, 0},      // left of the text
      {edge[1] - 2, 1},   // nearer the right edge of the first W
      {edge[0] + 2, 0},   // nearer its left edge
      {edge[2] + 1, 2},   // just after the i
      {edge[3] + 40, 3},  // right of the text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    click(c.x, baseline);
    runUntilQuiet();
    EXPECT_EQ(caretIndex(line), c.caret);
    EXPECT_TRUE(line->focused) << "a press takes the focus";
  }
  // Above the text rectangle is the start, below every line the end.
  EXPECT_EQ(line->positionAt(
                vistel::Point{static_cast<int16_t>(edge[3]), static_cast<int16_t>(r.y1 - 1)}),
            line->text);
  // A point below the text gives the end even though its x is at the left edge; the vertical
  // position counts first.
  EXPECT_EQ(
      line->positionAt(vistel::Point{static_cast<int16_t>(r.x1), static_cast<int16_t>(r.y2 + 50)}),
      line->text + 3);
}

TEST_F(TextEditorTest, CaretIsShownByInversionAndSurvivesARepaint) {
  InputLine* line = makeEditor<InputLine>("ab", 20);
  line->focusColor = line->background;  // no repaint for the focus colour
  line->caret = line->editText() + 1;
  const vistel::Point p = line->pointOf(line->caret);
  // One pixel left of and two above the caret's point is a spot that the caret mark covers.
  const int x = p.x - 1;
  const int y = p.y - 2;
  const uint8_t plain = pixel(x, y);
  line->switchCaret(true);
  // XOR with 15 flips all four colour bits, so applying it a second time brings back the exact old
  // colour, as the last check expects.
  EXPECT_EQ(pixel(x, y), plain ^ 15) << "the caret inverts the pixels under it";
  redraw(line);
  EXPECT_EQ(pixel(x, y), plain ^ 15) << "a repaint shows the caret again";
  line->switchCaret(false);
  EXPECT_EQ(pixel(x, y), plain);
}

TEST_F(TextEditorTest, FocusChangesTheBackgroundAndBack) {
  InputLine* line = makeEditor<InputLine>("ab", 20);
  // The two colours must differ, and the background must be set before the focus arrives, since it
  // is what losing the focus restores.
  line->setBackground(vistel::driver.colors.white);
  line->focusColor = vistel::driver.colors.yellow;
  focusByKeys(line);
  EXPECT_EQ(line->background, vistel::driver.colors.yellow);
  EXPECT_TRUE(line->caretMark.shown);
  line->handle(MsgDropFocus);
  EXPECT_EQ(line->background, vistel::driver.colors.white);
  EXPECT_FALSE(line->caretMark.shown);
}

TEST_F(TextEditorTest, UpAndDownMoveByLinesAndScroll) {
  // Room for two lines of the 14-pixel font.
  const int16_t lineStep = static_cast<int16_t>(vistel::driver.defaultFont->height() +
                                                vistel::driver.defaultFont->leading());
  // The lines start at indices 0, 3, 6 and 9. Right, Down, Down therefore moves the caret through
  // 1 and 4 to 7, and since two lines fit, showing the third makes topLine 1, counted from 0.
  TextEditor* e = makeEditor<TextEditor>(
      "ab\nab\nab\nabcd", 40, vistel::Point{200, static_cast<int16_t>(2 * lineStep + 6)});
  focusByKeys(e);
  EXPECT_EQ(caretIndex(e), 0) << "an editor starts with the caret at its first shown character";
  key(pc::kKeyRight);
  key(pc::kKeyDown);
  key(pc::kKeyDown);
  runUntilQuiet();
  EXPECT_EQ(caretIndex(e), 7) << "one character into the third line";
  EXPECT_EQ(e->topLine, 1);
  EXPECT_STREQ(e->firstShown, "ab\nab\nabcd");
  key(pc::kKeyEnd);
  key(pc::kKeyDown);
  runUntilQuiet();
  // End puts the caret at 8, in column 2 of the third line; Down keeps that column, which gives 9
  // + 2.
  EXPECT_EQ(caretIndex(e), 11) << "below the end of the third line, in the longer fourth";
  EXPECT_EQ(e->topLine, 2);
  key(pc::kKeyEnd);
  runUntilQuiet();
  EXPECT_EQ(caretIndex(e), 13);
  for (int i = 0; i < 4; ++i)
    key(pc::kKeyUp);
  runUntilQuiet();
  EXPECT_EQ(caretIndex(e), 0) << "Up on the first line goes to the start";
  EXPECT_EQ(e->topLine, 0);
  // A new line typed on the last shown line scrolls the text up.
  key(pc::kKeyDown);
  // Down from 0 leads to 3 and End to 5; the new line is inserted there and the caret lands on 6,
  // on the empty third line.
  key(pc::kKeyEnd);
  key(pc::kKeyEnter);
  runUntilQuiet();
  EXPECT_STREQ(e->text, "ab\nab\n\nab\nabcd");
  EXPECT_EQ(caretIndex(e), 6);
  EXPECT_EQ(e->topLine, 1);
}

TEST_F(TextEditorTest, CopiedTextGetsRoomForTheWholeCapacity) {
  auto* line = new InputLine(app, vistel::Point{40, 40}, vistel::Point{300, 24});
  char initial[] = "ab";
  // The array holds just 3 bytes while the capacity is 30, so the editor needs storage of its own:
  // of the 40 characters typed, 28 fit after "ab".
  line->setText(initial, 30, 1);
  EXPECT_NE(line->text, initial);
  focusByKeys(line);
  type(std::string(40, 'x'));
  runUntilQuiet();
  EXPECT_EQ(std::strlen(line->text), 30u);
  EXPECT_STREQ(initial, "ab");
}

}  // namespace
}  // namespace rqm
