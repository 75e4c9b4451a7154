/*
 * Checks a label's text area, etched frame, scrolling by lines, word wrapping and refusal of the
 * focus. Each test puts labels on the shared app view and reads their fields; where pixels matter
 * it calls redraw first, as the checks read what is on the screen. Setting a new text undoes
 * earlier scrolling.
 */
#include "widgets/label.h"
#include "graphics/driver_state.h"

#include <gtest/gtest.h>

#include "graphics/palette.h"
#include "graphics/text.h"
#include "views/drawing.h"
#include "widgets_fixture.h"

namespace rqm {
namespace {

class LabelTest : public WidgetsFixture {
 protected:
  Label* makeLabel(int x, int y, const char* text, bool framed) {
    auto* l = new Label(app, vistel::Point{static_cast<int16_t>(x), static_cast<int16_t>(y)},
                        vistel::Point{120, 60});
    l->framed = framed;
    l->setText(text, 1);
    return l;
  }
  // Whether the pixels of two equal-sized rectangles are the same.
  bool samePixels(const vistel::Rect& a, const vistel::Rect& b) const {
    // Only a's size is used, so a smaller b would be read beyond its edges.
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (pixel(a.x1 + x, a.y1 + y) != pixel(b.x1 + x, b.y1 + y)) return false;
    return true;
  }
};

TEST_F(LabelTest, TextRectLeavesTheFrameAndTheMargins) {
  for (bool framed : {false, true}) {
    SCOPED_TRACE(framed);
    Label* l = makeLabel(10, 10, "", framed);
    // The frame adds 2 on each side to margins of 4 across and 3 down, so a framed label loses 6
    // and 5 pixels a side.
    const int in = framed ? 2 : 0;
    const vistel::Rect b = l->bounds;
    EXPECT_EQ(l->textRect(),
              vistel::makeRect(b.x1 + in + 4, b.y1 + in + 3, b.x2 - in - 4, b.y2 - in - 3));
    l->destroy(DestroyDefault);
  }
}

TEST_F(LabelTest, FramedLabelIsEtched) {
  Label* l = makeLabel(10, 10, "", true);
  redraw(l);
  const vistel::Rect b = l->bounds;
  EXPECT_EQ(pixel(b.x1, b.y1), vistel::driver.colors.black) << "outer edge sunken";
  EXPECT_EQ(pixel(b.x2 - 1, b.y2 - 1), vistel::driver.colors.white);
  EXPECT_EQ(pixel(b.x1 + 1, b.y1 + 1), vistel::driver.colors.white) << "inner edge raised";
  EXPECT_EQ(pixel(b.x2 - 2, b.y2 - 2), vistel::driver.colors.black);
}

TEST_F(LabelTest, TopLineSkipsLaidOutLinesAndSetTextStartsAgain) {
  Label* scrolled = makeLabel(10, 10, "uno\ndue\ntre", true);
  Label* plain = makeLabel(200, 10, "due\ntre", true);
  // Size, frame and colour are equal and the two labels stand apart in x, so the text is the only
  // thing that could make their pixels differ.
  scrolled->textColor = plain->textColor = vistel::driver.colors.white;
  scrolled->setTopLine(1, false);
  redraw(scrolled);
  EXPECT_EQ(scrolled->topLine, 1);
  EXPECT_STREQ(scrolled->firstShown, "due\ntre");
  redraw(plain);
  EXPECT_TRUE(samePixels(scrolled->bounds, plain->bounds))
      << "a label scrolled by one line shows what a label of the rest shows";

  scrolled->setText("altro", 1);
  EXPECT_EQ(scrolled->topLine, 0);
  EXPECT_EQ(scrolled->firstShown, scrolled->text);
}

TEST_F(LabelTest, WrapsByWordsInTheTextWidth) {
  // "aaa bbb" does not fit the narrow label's line: it breaks after "aaa".
  Label* l = makeLabel(10, 10, "", false);
  // 8 is the two 4-pixel side margins of an unframed label. The line then holds exactly "aaa bb",
  // one letter too narrow for "aaa bbb".
  l->resize(vistel::Point{static_cast<int16_t>(vistel::textWidth("aaa bb") + 8), 60});
  l->setText("aaa bbb ccc", 0);
  l->setTopLine(1, false);
  EXPECT_STREQ(l->firstShown, "bbb ccc");
}

TEST_F(LabelTest, NeverTakesTheFocus) {
  Label* l = makeLabel(10, 10, "x", false);
  EXPECT_EQ(l->handle(MsgTakeFocus), MsgNotHandled);
  EXPECT_FALSE(l->focused);
}

}  // namespace
}  // namespace rqm
