#pragma once

#include <cstdint>

#include "widgets/menu_item.h"

namespace rqm {

class SubMenu;

// A menu entry that opens its own pop-up menu instead of giving a command:
// pressing on it, dragging onto it, Alt and its hot letter, or Down while it
// is lit open the pop-up, placed under the entry.
class SubMenuItem : public MenuItem {
 public:
  // Placed in parent, owned by it. The pop-up goes into the same parent (into
  // the interface's root when parent is null), so that it lies above
  // everything made before it; it is owned by this entry.
  SubMenuItem(const char* caption, View* parent);
  ~SubMenuItem() override;

  int32_t handle(int32_t message) override;

  SubMenu* subMenu = nullptr;
  uint16_t altKey = 0;  // Alt plus the hot letter; 0 when that is no letter

 private:
  void placeSubMenu();
  bool panelIsActive();
};

// Adds item to the entry's pop-up and puts the pop-up in the entry's group.
// Returns the entry, so that calls can be chained.
SubMenuItem* addToSubMenu(SubMenuItem* entry, Control* item);

}  // namespace rqm
