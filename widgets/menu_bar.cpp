/*
 * Lays entries out in a row above a one-pixel line and routes keys while the bar is active. F10
 * focuses an entry and makes the bar the dispatcher's modal view; Left and Right move the focus
 * and carry an open pop-up along; other keys go to MenuPanel. The constructor sizes a bar without
 * entries, and layout recomputes that size as they are added.
 */
#include "widgets/menu_bar.h"

#include <algorithm>

#include "graphics/primitives.h"
#include "uibase/keys.h"
#include "views/color_scheme.h"
#include "views/dispatcher.h"
#include "widgets/menu_item.h"

namespace rqm {
namespace {

// The bar's bottom row is its line; the entries stand above it.
constexpr int16_t kBarLineHeight = 1;

void makeBarModal(MenuBar* bar) {
  if (EventDispatcher* d = currentDispatcher()) d->modal = bar;
}

}  // namespace

MenuBar::MenuBar(View* parent_) : MenuPanel(parent_) {
  // A temporary item, measured in the default font, supplies the height, so the bar has a usable
  // size before its first entry.
  const MenuItem empty("", MsgGetCode, nullptr);
  preferredSize = vistel::Point{empty.preferredSize.x,
                                static_cast<int16_t>(empty.preferredSize.y + kBarLineHeight)};
  vistel::Point barSize = preferredSize;
  if (parent != nullptr) {
    barSize.x = parent->size.x;
    hAnchor = AnchorStretch;
  }
  resize(barSize);
}

void MenuBar::draw() {
  vistel::setColor(schemeColor(SchemeMenuLines));
  const auto bottom = static_cast<int16_t>(bounds.y2 - 1);
  vistel::drawLine(bounds.x1, bottom, static_cast<int16_t>(bounds.x2 - 1), bottom);
  vistel::setColor(schemeColor(SchemeMenuBackground));
  vistel::fillRect(vistel::Rect{bounds.x1, bounds.y1, bounds.x2, bottom});
}

void MenuBar::layout() {
  int16_t width = 0;
  int16_t height = 0;
  for (View* item = firstChild; item != nullptr; item = item->next) {
    const vistel::Point s = layoutSize(item);
    width = static_cast<int16_t>(width + s.x);
    height = std::max(height, s.y);
  }
  vistel::Point barSize{width, static_cast<int16_t>(height + kBarLineHeight)};
  if (parent != nullptr) {
    barSize.x = parent->size.x;
    hAnchor = AnchorStretch;
  }
  resize(barSize);
  int16_t x = 0;
  for (View* item = firstChild; item != nullptr; item = item->next) {
    const int16_t itemWidth = layoutSize(item).x;
    item->moveTo(vistel::Point{x, 0});
    // Each entry keeps its own width but gets the tallest one's height, so the highlights reach
    // down to the line.
    item->resize(vistel::Point{itemWidth, height});
    x = static_cast<int16_t>(x + itemWidth);
  }
}

int32_t MenuBar::menuKey(uint16_t key) {
  if (key == KeyF10) {
    // The first entry that takes the focus is lit; no pop-up opens yet.
    handle(MsgMenuOpen);
    // MsgMenuOpen answers MsgHandled even when no entry took the focus, so the focus itself is
    // checked. Without one, the modal view stays as it was and the key is passed on.
    if (focusedItem() == nullptr) return MsgNotHandled;
    makeBarModal(this);
    return MsgHandled;
  }
  if (key == KeyLeft || key == KeyRight) {
    View* entry = focusedItem();
    // Asked before the focus moves, because afterwards focusedItem returns the new entry and the
    // old one's state can no longer be found this way.
    const bool wasOpen = entry != nullptr && entry->handle(MsgMenuIsOpen) == MsgHandled;
    const int32_t answer = handle(key == KeyLeft ? MsgPrev : MsgNext);
    entry = focusedItem();
    if (entry != nullptr) {
      makeBarModal(this);
      if (wasOpen) entry->handle(MsgMenuOpen);
    }
    return answer;
  }
  const int32_t answer = MenuPanel::menuKey(key);
  if (answer == MsgNotHandled && focusedItem() != nullptr) {
    // A key no panel wants closes the menus and goes on to the application.
    handle(MsgMenuClose);
  }
  return answer;
}

}  // namespace rqm
