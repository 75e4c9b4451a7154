#pragma once

#include "widgets/menu_panel.h"

namespace rqm {

// The menu bar across the top of the screen: its entries laid out left to
// right, F10 to make it active, Left and Right to move along it with the
// open pop-up following. It is the first dispatcher's keyFirst and menuView.
class MenuBar : public MenuPanel {
 public:
  // As wide as parent, and as high as an empty menu item and its line.
  explicit MenuBar(View* parent);

  void draw() override;
  void layout() override;
  int32_t menuKey(uint16_t key) override;
};

}  // namespace rqm
