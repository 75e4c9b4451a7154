/*
 * Frames a pop-up menu and stacks its items in one column. addItem calls layout after each append;
 * a first pass over the children finds the widest item and the total height, and a second one
 * places them.
 */
#include "widgets/menu.h"

#include <algorithm>

#include "graphics/primitives.h"
#include "uibase/keys.h"
#include "views/color_scheme.h"

namespace rqm {

Menu::Menu(View* parent_) : MenuPanel(parent_) {}

void Menu::draw() {
  vistel::setColor(schemeColor(SchemeMenuLines));
  const auto right = static_cast<int16_t>(bounds.x2 - 1);
  const auto bottom = static_cast<int16_t>(bounds.y2 - 1);
  vistel::drawRect(vistel::Rect{bounds.x1, bounds.y1, right, bottom});
  // The shadow, one pixel to the right and below.
  vistel::drawLine(right, static_cast<int16_t>(bounds.y1 + 1), right, bottom);
  vistel::drawLine(static_cast<int16_t>(bounds.x1 + 1), bottom, right, bottom);
}

// Items of 50x12 and 70x12 give a width of 70 and a height of 24: the panel becomes 73x27, and
// both items are made 70 wide, at y 1 and 13.
void Menu::layout() {
  int16_t width = 0;
  int16_t height = 0;
  for (View* item = firstChild; item != nullptr; item = item->next) {
    const vistel::Point s = layoutSize(item);
    width = std::max(width, s.x);
    height = static_cast<int16_t>(height + s.y);
  }
  resize(vistel::Point{static_cast<int16_t>(width + kMenuFrameExtra),
                       static_cast<int16_t>(height + kMenuFrameExtra)});
  int16_t y = kMenuFrameInset;
  for (View* item = firstChild; item != nullptr; item = item->next) {
    const int16_t itemHeight = layoutSize(item).y;
    item->moveTo(vistel::Point{kMenuFrameInset, y});
    item->resize(vistel::Point{width, itemHeight});
    y = static_cast<int16_t>(y + itemHeight);
  }
}

// The arrows are taken before any item sees the key. With no focused item they answer
// MsgNotHandled.
int32_t Menu::menuKey(uint16_t key) {
  if (key == KeyUp) return handle(MsgPrev);
  if (key == KeyDown) return handle(MsgNext);
  return MenuPanel::menuKey(key);
}

}  // namespace rqm
