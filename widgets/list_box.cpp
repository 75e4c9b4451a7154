/*
 * Shows a scrolling column of strings with at most one selected row, driven by keys, mouse and
 * scroll messages. These inputs end in select, which keeps the chosen row in view by moving top
 * and repaints as little as it can. handle answers MsgSelectionChanged or chosenCommand to tell
 * the owner what happened. The geometry helpers all derive from listRect and rowHeight, so drawing
 * and hit testing agree. The strings belong to the caller and must outlive their use here.
 */
#include "widgets/list_box.h"

#include <algorithm>
#include <cstring>

#include "graphics/clip_saver.h"
#include "graphics/draw_state.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "graphics/font_saver.h"
#include "graphics/palette.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "platform/machine.h"
#include "uibase/keys.h"
#include "uibase/mouse_source.h"
#include "views/color_scheme.h"
#include "views/dispatcher.h"
#include "views/drawing.h"
#include "widgets/push_button.h"
#include "widgets/scroll_buttons.h"

namespace rqm {
namespace {

int32_t now() {
  return static_cast<int32_t>(pc::machine().clock().ticks());
}

}  // namespace

ListBox::ListBox(View* parent, vistel::Point origin, vistel::Point size, bool withScrollButtons)
    : Control(parent, origin, size),
      font(vistel::driver.defaultFont),
      textColor(schemeColor(SchemeListText)),
      barColor(schemeColor(SchemeListSelection)) {
  if (withScrollButtons) {
    scrollButtons =
        new ScrollButtons(this, vistel::Point{static_cast<int16_t>(size.x - kScrollColumnWidth), 0},
                          vistel::Point{kScrollColumnWidth, static_cast<int16_t>(size.y - 1)});
    scrollButtons->setRepeat(kListRepeatInterval, kListRepeatDelay);
  }
}

// Keeps the caller's array without copying it. selected is left alone, so a caller that needs a
// certain row calls select afterwards.
void ListBox::setItems(const char* const* newItems, int16_t newCount) {
  items = newItems;
  count = newItems != nullptr && newCount > 0 ? newCount : 0;
  top = 0;
}

vistel::Rect ListBox::listRect() const {
  vistel::Rect r = bounds;
  if (scrollButtons != nullptr) r.x2 = static_cast<int16_t>(r.x2 - kScrollColumnWidth);
  if (framed) vistel::inset(r, kListFrameWidth, kListFrameWidth);
  vistel::inset(r, marginX, marginY);
  return r;
}

int16_t ListBox::rowHeight() const {
  return font != nullptr ? static_cast<int16_t>(font->height() + font->leading()) : 1;
}

int16_t ListBox::rowsShown() const {
  // Counts whole rows: a height of 100 with rows of 16 gives 6. The lower bounds of 1 prevent a
  // division by zero and keep paging moving in a very low box.
  const int16_t rows =
      static_cast<int16_t>(listRect().height() / std::max<int16_t>(rowHeight(), 1));
  return std::max<int16_t>(rows, 1);
}

int16_t ListBox::lastVisible() const {
  return static_cast<int16_t>(top + rowsShown() - 1);
}

// The last row that holds an item; -1 for an empty list.
int16_t ListBox::lastShownItem() const {
  return std::min<int16_t>(lastVisible(), static_cast<int16_t>(count - 1));
}

int16_t ListBox::indexAt(vistel::Point p) const {
  const vistel::Rect r = listRect();
  if (!vistel::contains(r, p)) return -1;
  // A row cut off at the bottom can be hit too: with rows of 16 in a height of 100, offset 97
  // gives top + 6, one past lastVisible.
  const int index = top + (p.y - r.y1) / std::max<int16_t>(rowHeight(), 1);
  return index < count ? static_cast<int16_t>(index) : -1;
}

vistel::Rect ListBox::rowRect(int16_t index) const {
  const vistel::Rect r = listRect();
  const int y = r.y1 + (index - top) * rowHeight();
  vistel::Rect row = vistel::makeRect(r.x1, y, r.x2, y + rowHeight());
  vistel::Rect out;
  // Clipping keeps the repaint of a partly visible row inside the list area.
  vistel::intersect(row, r, out);
  return out;
}

void ListBox::redrawRow(int16_t index) {
  // The extra row is the one that may be partly visible below the last whole row.
  if (index < top || index > lastVisible() + 1) return;
  const vistel::Rect row = rowRect(index);
  if (!row.isEmpty()) redrawArea(this, row);
}

// An index outside the list, such as -1, clears the selection without scrolling. Otherwise top
// moves just far enough: with 6 rows shown from 0, selecting 9 sets top to 4, which makes 9 the
// last whole row.
void ListBox::select(int16_t index, bool repaint) {
  const int16_t old = selected;
  const int16_t oldTop = top;
  if (index < 0 || index >= count) {
    selected = -1;
  } else {
    selected = index;
    if (index < top) top = index;
    if (index > lastVisible())
      top = std::max<int16_t>(static_cast<int16_t>(index - (rowsShown() - 1)), 0);
  }
  if (!repaint) return;
  // Scrolling shifts the rows, so the whole area is repainted; without it, the old and new rows
  // are enough.
  if (top != oldTop) {
    redrawArea(this, listRect());
  } else if (old != selected) {
    redrawRow(old);
    redrawRow(selected);
  }
}

int16_t ListBox::selectByName(const char* name) {
  for (int16_t i = 0; i < count && name != nullptr; ++i) {
    // The first of several equal names wins; a null item is passed over.
    if (items[i] != nullptr && std::strcmp(items[i], name) == 0) {
      select(i, true);
      return i;
    }
  }
  return -1;
}

void ListBox::setTop(int16_t index) {
  // The inner maximum keeps the upper bound at 0 for an empty list, as clamp needs its bounds in
  // order. The selection does not follow and may go out of view.
  top = std::clamp<int16_t>(index, 0, std::max<int16_t>(static_cast<int16_t>(count - 1), 0));
  redrawArea(this, listRect());
}

vistel::Rect ListBox::focusRect() const {
  vistel::Rect r = bounds;
  if (scrollButtons != nullptr) r.x2 = static_cast<int16_t>(r.x2 - kScrollColumnWidth);
  if (framed) vistel::inset(r, kListFrameWidth, kListFrameWidth);
  vistel::inset(r, 1, 1);
  return r;
}

void ListBox::draw() {
  View::draw();
  const vistel::DrawStateSaver state;
  if (framed) {
    vistel::Rect r = bounds;
    vistel::bevel(r, true, vistel::driver.colors.white, vistel::driver.colors.black);
    vistel::inset(r, 1, 1);
    vistel::bevel(r, false, vistel::driver.colors.white, vistel::driver.colors.black);
  }
  if (focused) {
    hideCursor();
    // XOR inverts what is on the screen, so the cursor is hidden meanwhile. The copy mode and
    // solid pattern must be back before the rows are drawn, or bar and text would use XOR and grey
    // too.
    vistel::setRasterOp(vistel::RopXor);
    vistel::setPattern(vistel::GreyPattern.data());
    vistel::setColor(vistel::driver.colors.white);
    vistel::frameRect(focusRect());
    vistel::setRasterOp(vistel::RopCopy);
    vistel::solidPattern();
    showCursor();
  }
  if (font == nullptr || count == 0) return;
  const vistel::Rect area = listRect();
  const vistel::ClipSaver clip(area);
  if (!clip.visible()) return;
  const vistel::FontSaver fontSaver(font);
  const int16_t step = rowHeight();
  int baseline = area.y1 + font->leading() + font->ascent();
  // Runs on until the top of a row has passed the area, so a partial last row is drawn and the
  // clip cuts it.
  for (int i = top; i < count && baseline <= area.y2 + font->ascent(); ++i, baseline += step) {
    if (i == selected) {
      vistel::setColor(barColor);
      // The bar is filled before the text, which would otherwise be painted over.
      vistel::fillRect(vistel::makeRect(area.x1, baseline - font->ascent() - font->leading(),
                                        area.x2, baseline + font->descent()));
    }
    if (items[i] == nullptr) continue;
    vistel::setColor(textColor);
    vistel::moveTo(area.x1, static_cast<int16_t>(baseline));
    vistel::drawText(items[i]);
  }
}

int32_t ListBox::pageDown() {
  handle(MsgTakeFocus);
  const int16_t last = lastShownItem();
  // Goes to the last row in view first and a page further after that. With 6 rows shown and 20
  // items, row 2 leads to 5, then to 11 with top at 6.
  if (selected >= top && selected < last) {
    select(last, true);
  } else {
    select(std::min<int16_t>(static_cast<int16_t>(selected + rowsShown()),
                             static_cast<int16_t>(count - 1)),
           true);
  }
  return MsgSelectionChanged;
}

int32_t ListBox::pageUp() {
  handle(MsgTakeFocus);
  // The mirror of pageDown: from row 11 with top at 6 it goes to 6, then to 0.
  if (selected > top && selected <= lastVisible()) {
    select(top, true);
  } else {
    select(std::max<int16_t>(static_cast<int16_t>(selected - rowsShown()), 0), true);
  }
  return MsgSelectionChanged;
}

int32_t ListBox::next() {
  if (selected < 0) {
    select(0, true);
    return MsgSelectionChanged;
  }
  // At the end nothing changes, and MsgHandled spares the owner a needless update.
  if (selected >= count - 1) return MsgHandled;
  select(static_cast<int16_t>(selected + 1), true);
  return MsgSelectionChanged;
}

int32_t ListBox::prev() {
  if (selected <= 0) return MsgHandled;
  select(static_cast<int16_t>(selected - 1), true);
  return MsgSelectionChanged;
}

int32_t ListBox::autoScroll() {
  // Allows one step per clock tick, however often the held messages arrive.
  if (now() < nextAutoScroll) return MsgHandled;
  const int16_t before = selected;
  vistel::Point p;
  getMousePos(p);
  const vistel::Rect area = listRect();
  if (p.y < area.y1) {
    // Starting from the edge row makes prev step just outside the view, so the list scrolls by one
    // row. Below the area, the last row and next do the same.
    select(top, true);
    prev();
  } else if (p.y >= area.y2) {
    select(lastShownItem(), true);
    next();
  } else {
    const int16_t index = indexAt(p);
    if (index >= 0) select(index, true);
  }
  nextAutoScroll = now() + 1;
  // Compared with the row at entry, so holding the mouse still on a row reports nothing.
  return selected != before ? MsgSelectionChanged : MsgHandled;
}

int32_t ListBox::handle(int32_t message) {
  switch (message) {
    case MsgHome:
      select(0, true);
      return MsgSelectionChanged;
    case MsgEnd:
      select(static_cast<int16_t>(count - 1), true);
      return MsgSelectionChanged;
    case MsgPageDown:
      return pageDown();
    case MsgPageUp:
      return pageUp();
    case MsgLineDown:
      handle(MsgTakeFocus);
      return next();
    case MsgLineUp:
      handle(MsgTakeFocus);
      return prev();
    case MsgNext:
      return next();
    case MsgPrev:
      return prev();
    case MsgFocusGained:
    case MsgFocusLost:
      redrawFrame(this, focusRect(), 1);
      return MsgHandled;
    case MsgMouseDown: {
      handle(MsgTakeFocus);
      const EventDispatcher* d = currentDispatcher();
      if (d == nullptr) return MsgHandled;
      const int16_t index = indexAt(vistel::Point{d->event.x, d->event.y});
      if (index < 0) return MsgHandled;
      // Taken before select changes it: a press with event code 1 chooses a row that was already
      // selected, while on another row it just selects.
      const bool wasSelected = index == selected;
      select(index, true);
      if (d->event.code == 1 && wasSelected) return chosenCommand;
      // Lets the first held message act at once.
      nextAutoScroll = now();
      return MsgTrack;
    }
    case MsgHeldInside:
    case MsgHeldOutside:
      return autoScroll();
    case MsgClick:
      // The press answered MsgTrack, so the row it selected is reported here.
      return MsgSelectionChanged;
    case MsgKey: {
      const EventDispatcher* d = currentDispatcher();
      // Without the focus keys are declined, so an owner must send MsgTakeFocus before passing one
      // on.
      if (!focused || d == nullptr) return MsgNotHandled;
      switch (d->keyCode) {
        case KeyEnter:
          return chosenCommand;
        case KeyHome:
          return handle(MsgHome);
        case KeyEnd:
          return handle(MsgEnd);
        case KeyUp:
          return handle(MsgLineUp);
        case KeyPageUp:
          return handle(MsgPageUp);
        case KeyDown:
          return handle(MsgLineDown);
        case KeyPageDown:
          return handle(MsgPageDown);
        default:
          return Control::handle(message);
      }
    }
    default:
      return Control::handle(message);
  }
}

}  // namespace rqm
