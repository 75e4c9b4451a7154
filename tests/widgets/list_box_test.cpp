/*
 * Checks a list box's geometry, drawing, selection, scrolling, paging, mouse handling and scroll
 * buttons. makeList builds a framed list of numbered items with exactly five visible rows, and the
 * expected indexes rest on that number. Input is queued and then played by runUntilQuiet; after
 * that a test reads selected and top from the list, and the messages recorded in the app view's
 * received. Tests that begin with the keyboard send MsgTakeFocus first, while a click gives the
 * list the focus by itself.
 */
#include "widgets/list_box.h"
#include "graphics/driver_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/font.h"
#include "graphics/palette.h"
#include "views/drawing.h"
#include "widgets/push_button.h"
#include "widgets/scroll_buttons.h"
#include "widgets_fixture.h"

namespace rqm {
namespace {

class ListBoxTest : public WidgetsFixture {
 protected:
  // A framed list showing five whole rows of the 14-pixel font.
  ListBox* makeList(int count, bool withScrollButtons = false) {
    names.clear();
    for (int i = 0; i < count; ++i)
      names.push_back("voce" + std::to_string(i));
    // Filled only when names is complete: a growing names could move its strings and leave earlier
    // c_str() pointers dangling. Both are members so that they live on after makeList returns; the
    // next call rebuilds them.
    pointers.clear();
    for (const std::string& n : names)
      pointers.push_back(n.c_str());
    // With font height 14 and leading 2 a row is 16, and the list 5 * 16 + 10 = 90 high. listRect
    // takes 5 off the top and the bottom, which leaves room for exactly five rows.
    const int16_t row = static_cast<int16_t>(vistel::driver.defaultFont->height() +
                                             vistel::driver.defaultFont->leading());
    auto* list =
        new ListBox(app, vistel::Point{40, 40},
                    vistel::Point{200, static_cast<int16_t>(5 * row + 10)}, withScrollButtons);
    list->framed = true;
    list->setBackground(vistel::driver.colors.white);
    list->setItems(pointers.data(), static_cast<int16_t>(count));
    redraw(list);
    return list;
  }
  // A point in the middle of item index's row, when it is shown.
  vistel::Point rowPoint(const ListBox* list, int index) const {
    // Item 3 with top 0 lies 3 * 16 + 8 = 56 below the list's top edge. The index is not checked
    // against the item count, which lets Geometry aim below the last item.
    const vistel::Rect r = list->listRect();
    return vistel::Point{static_cast<int16_t>(r.x1 + 10),
                         static_cast<int16_t>(r.y1 + (index - list->top) * list->rowHeight() +
                                              list->rowHeight() / 2)};
  }
  int count(int32_t message) const {
    return static_cast<int>(std::count(app->received.begin(), app->received.end(), message));
  }

  std::vector<std::string> names;
  std::vector<const char*> pointers;
};

TEST_F(ListBoxTest, Geometry) {
  ListBox* list = makeList(20, true);
  const vistel::Rect b = list->bounds;
  EXPECT_EQ(list->listRect(), vistel::makeRect(b.x1 + 6, b.y1 + 5, b.x2 - 20 - 6, b.y2 - 5));
  EXPECT_EQ(list->rowHeight(), 16);
  EXPECT_EQ(list->lastVisible(), 4);
  const vistel::Point p = rowPoint(list, 3);
  EXPECT_EQ(list->indexAt(p), 3);
  EXPECT_EQ(list->indexAt(vistel::Point{static_cast<int16_t>(b.x2 - 5), p.y}), -1)
      << "over the buttons";
  // Items 18 and 19 fill the first two rows and the other three stay blank, so index 20 aims at a
  // blank row inside the list.
  list->top = 18;
  EXPECT_EQ(list->indexAt(rowPoint(list, 19)), 19);
  EXPECT_EQ(list->indexAt(rowPoint(list, 20)), -1) << "below the last item";

  // The button column: up, down, page up, page down, 20 wide, one pixel short of the bottom.
  ASSERT_NE(list->scrollButtons, nullptr);
  const int16_t h = static_cast<int16_t>(list->size.y - 1);
  EXPECT_EQ(list->scrollButtons->bounds, vistel::makeRect(b.x2 - 20, b.y1, b.x2, b.y1 + h));
  // h is 89 here: up covers 0 to 20, page up 20 to 44, page down 44 to 69 and down 69 to 89,
  // without gaps.
  const vistel::Rect expected[4] = {
      vistel::makeRect(0, 0, 20, 20), vistel::makeRect(0, h - 20, 20, h),
      vistel::makeRect(0, 20, 20, h / 2), vistel::makeRect(0, h / 2, 20, h - 20)};
  for (int i = 0; i < 4; ++i) {
    const vistel::Rect r = list->scrollButtons->buttons[i]->bounds;
    EXPECT_EQ(vistel::makeRect(r.x1 - (b.x2 - 20), r.y1 - b.y1, r.x2 - (b.x2 - 20), r.y2 - b.y1),
              expected[i])
        << "button " << i;
    EXPECT_EQ(list->scrollButtons->buttons[i]->repeatDelay, kListRepeatDelay);
  }
}

TEST_F(ListBoxTest, EmptyListDrawsOnlyItsFrameAndSelectsNothing) {
  ListBox* list = makeList(0);
  const vistel::Rect inside = list->focusRect();
  expectPixels(
      inside, [](int, int) { return vistel::driver.colors.white; }, "inside the frame");
  EXPECT_EQ(pixel(list->bounds.x1, list->bounds.y1), vistel::driver.colors.black)
      << "the etched frame";
  list->select(0, true);
  EXPECT_EQ(list->selected, -1);
  ASSERT_EQ(list->handle(MsgTakeFocus), MsgHandled);
  key(pc::kKeyDown);
  key(pc::kKeyPageDown);
  key(pc::kKeyEnd);
  runUntilQuiet();
  EXPECT_EQ(list->selected, -1);
  EXPECT_EQ(list->top, 0);
}

TEST_F(ListBoxTest, SelectedRowGetsTheBar) {
  ListBox* list = makeList(8);
  list->barColor = vistel::driver.colors.red;
  list->select(2, true);
  const vistel::Rect area = list->listRect();
  const int y = area.y1 + 2 * list->rowHeight();
  // The right edge is probed, beyond the short item texts, at the bar's first and last pixel line
  // and just above it.
  EXPECT_EQ(pixel(area.x2 - 1, y), vistel::driver.colors.red);
  EXPECT_EQ(pixel(area.x2 - 1, y + list->rowHeight() - 1), vistel::driver.colors.red);
  EXPECT_EQ(pixel(area.x2 - 1, y - 1), vistel::driver.colors.white);
  list->select(3, true);
  EXPECT_EQ(pixel(area.x2 - 1, y), vistel::driver.colors.white) << "the old row is repainted";
}

TEST_F(ListBoxTest, SelectScrollsTheSelectionIntoView) {
  ListBox* list = makeList(20);
  struct Case {
    int index;
    int selected;
    int top;
  };
  // The cases run in order on one list, each starting from the top the previous one left. 7
  // becomes the last of five rows, so top is 7 - 4 = 3; 5 is visible already; 1 becomes the top
  // row. An index outside 0 to 19 clears the selection without scrolling.
  const Case cases[] = {{7, 7, 3}, {5, 5, 3}, {1, 1, 1}, {25, -1, 1}, {19, 19, 15}, {-3, -1, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    list->select(static_cast<int16_t>(c.index), true);
    EXPECT_EQ(list->selected, c.selected);
    EXPECT_EQ(list->top, c.top);
  }
  EXPECT_EQ(list->selectByName("voce12"), 12);
  EXPECT_EQ(list->selected, 12);
  EXPECT_EQ(list->selectByName("nessuna"), -1);
  EXPECT_EQ(list->selected, 12);
}

TEST_F(ListBoxTest, PagingKeys) {
  struct Case {
    const char* what;
    int start;
    uint16_t keyWord;
    int selected;
    int top;
  };
  // From 4, the last row, PgDn goes five on to 9, shown last, so top is 5. From 17 the step is cut
  // to 19 and top becomes 15.
  const Case cases[] = {
      {"PgDn inside the page goes to its last row", 1, pc::kKeyPageDown, 4, 0},
      {"PgDn on the last row moves a page on", 4, pc::kKeyPageDown, 9, 5},
      {"PgDn near the end stops on the last item", 17, pc::kKeyPageDown, 19, 15},
      {"PgUp inside the page goes to its top row", 3, pc::kKeyPageUp, 0, 0},
      {"PgUp on the top row moves a page back", 15, pc::kKeyPageUp, 10, 10},
      {"Down", 4, pc::kKeyDown, 5, 1},
      {"Up at the first item", 0, pc::kKeyUp, 0, 0},
      {"Home", 12, pc::kKeyHome, 0, 0},
      {"End", 2, pc::kKeyEnd, 19, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListBox* list = makeList(20);
    list->select(static_cast<int16_t>(c.start), false);
    // select scrolls just far enough to put 15 on the last row; top is moved by hand to have it on
    // the top row.
    if (c.start == 15) list->top = 15;
    ASSERT_EQ(list->handle(MsgTakeFocus), MsgHandled);
    key(c.keyWord);
    runUntilQuiet();
    EXPECT_EQ(list->selected, c.selected);
    EXPECT_EQ(list->top, c.top);
    list->handle(MsgDropFocus);
    list->destroy(DestroyDefault);
  }
  // Page Down again and again ends on the last item.
  ListBox* list = makeList(12);
  list->select(0, false);
  ASSERT_EQ(list->handle(MsgTakeFocus), MsgHandled);
  // The selection goes 4, 9, 11 and then stays; top ends at 11 - 4 = 7.
  for (int i = 0; i < 5; ++i)
    key(pc::kKeyPageDown);
  runUntilQuiet();
  EXPECT_EQ(list->selected, 11);
  EXPECT_EQ(list->top, 7);
}

TEST_F(ListBoxTest, DoubleClickOnTheSelectedItemIsChosen) {
  ListBox* list = makeList(8);
  // A second press soon after the first, but on another item: it only selects.
  const vistel::Point p1 = rowPoint(list, 1);
  const vistel::Point p2 = rowPoint(list, 2);
  moveTo(p1.x, p1.y);
  press();
  release();
  moveTo(p2.x, p2.y);
  press();
  release();
  runUntilQuiet();
  EXPECT_EQ(list->selected, 2);
  EXPECT_EQ(count(MsgItemChosen), 0);
  EXPECT_GE(count(MsgSelectionChanged), 2);
  EXPECT_TRUE(list->focused);

  // Waits long enough that the earlier press on the same item does not pair with the first press
  // of the double click.
  later(2000);
  doubleClick(p2.x, p2.y);
  runUntilQuiet();
  EXPECT_EQ(count(MsgItemChosen), 1);

  app->received.clear();
  key(pc::kKeyEnter);
  runUntilQuiet();
  EXPECT_EQ(app->received, (std::vector<int32_t>{MsgItemChosen}));
}

TEST_F(ListBoxTest, DraggingBelowScrollsOnWhileHeld) {
  ListBox* list = makeList(30);
  const vistel::Point p = rowPoint(list, 0);
  moveTo(p.x, p.y);
  press();
  moveTo(p.x, list->bounds.y2 + 20);
  later(500);  // about nine ticks below the list
  release();
  runUntilQuiet();
  // The limits are wide because the number of ticks during the hold is only approximate.
  EXPECT_GT(list->selected, 8);
  EXPECT_LT(list->selected, 20);
  EXPECT_EQ(list->top, list->selected - 4) << "the selection stays on the last shown row";
  EXPECT_GE(count(MsgSelectionChanged), 5);
}

TEST_F(ListBoxTest, ScrollButtonsMoveTheSelection) {
  ListBox* list = makeList(20, true);
  list->select(0, false);
  const auto centre = [](const View* v) {
    return vistel::Point{static_cast<int16_t>((v->bounds.x1 + v->bounds.x2) / 2),
                         static_cast<int16_t>((v->bounds.y1 + v->bounds.y2) / 2)};
  };
  const vistel::Point down = centre(list->scrollButtons->buttons[ScrollButtons::Down]);
  click(down.x, down.y);  // released before the repeat delay: one line
  runUntilQuiet();
  EXPECT_EQ(list->selected, 1);
  EXPECT_TRUE(list->focused) << "the list takes the focus";
  const vistel::Point pageDown = centre(list->scrollButtons->buttons[ScrollButtons::PageDown]);
  click(pageDown.x, pageDown.y);
  runUntilQuiet();
  // From item 1 the page button stops at the last visible row, as PgDn does.
  EXPECT_EQ(list->selected, 4);
}

}  // namespace
}  // namespace rqm
