#pragma once

#include <cstdint>

#include "views/control.h"

namespace vistel {
struct Font;
}  // namespace vistel

namespace rqm {

class ScrollButtons;

// A scrolling list of strings (not copied) with a selection bar. It answers
// MsgSelectionChanged whenever the selection may have changed, and
// chosenCommand to Enter and to a double click on the selected item.
class ListBox : public Control {
 public:
  ListBox(View* parent, vistel::Point origin, vistel::Point size, bool withScrollButtons);

  int32_t handle(int32_t message) override;
  void draw() override;

  // top goes back to 0; the selected index is left as it is.
  void setItems(const char* const* newItems, int16_t newCount);
  // An index outside 0..count-1 removes the selection; the selection is
  // scrolled into view.
  void select(int16_t index, bool repaint);
  // Selects the first item equal to name; returns its index, -1 when none.
  int16_t selectByName(const char* name);
  void setTop(int16_t index);  // first shown item, repainted

  vistel::Rect listRect() const;
  int16_t rowHeight() const;
  int16_t rowsShown() const;  // whole rows, at least 1
  int16_t lastVisible() const;
  int16_t indexAt(vistel::Point p) const;  // -1 off the items
  // Where the dotted focus outline runs.
  vistel::Rect focusRect() const;

  const char* const* items = nullptr;
  int16_t count = 0;
  const vistel::Font* font;
  int16_t textColor;
  int16_t marginX = 4;
  int16_t marginY = 3;
  bool framed = false;
  int16_t selected = -1;
  int16_t barColor;
  int16_t top = 0;
  int32_t chosenCommand = MsgItemChosen;
  int32_t nextAutoScroll = 0;
  ScrollButtons* scrollButtons = nullptr;

 private:
  vistel::Rect rowRect(int16_t index) const;
  void redrawRow(int16_t index);
  int32_t pageDown();
  int32_t pageUp();
  int32_t next();
  int32_t prev();
  int32_t autoScroll();
  int16_t lastShownItem() const;  // lastVisible, not past the last item
};

// The scroll buttons' column and their timing inside a list box.
inline constexpr int16_t kScrollColumnWidth = 20;
inline constexpr int32_t kListRepeatInterval = 1;
inline constexpr int32_t kListRepeatDelay = 10;
inline constexpr int16_t kListFrameWidth = 2;

}  // namespace rqm
