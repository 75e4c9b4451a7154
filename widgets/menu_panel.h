#pragma once

#include <cstdint>

#include "views/control.h"

namespace rqm {

// The container of menu items that the menu bar and the pop-up menus share:
// it moves the focus among its items, closes when a command passes through
// it on the way to the application, and gives keys to its items.
class MenuPanel : public Control {
 public:
  // Opaque, and the root of its own drag group.
  explicit MenuPanel(View* parent);

  int32_t handle(int32_t message) override;
  virtual void layout();  // a plain panel lays out nothing
  virtual int32_t menuKey(uint16_t key);

  // The item holding the focus, or null.
  View* focusedItem();
};

// Appends item to panel, owned by it, in its group and with exclusive focus,
// and lays the panel out. Returns the panel, so that calls can be chained.
MenuPanel* addItem(MenuPanel* panel, Control* item);

// The size a view takes in a menu layout: its preferred size, or its size
// when it has none.
vistel::Point layoutSize(const View* view);

}  // namespace rqm
