#pragma once

#include "widgets/menu.h"

namespace rqm {

class SubMenuItem;

// The pop-up menu of a menu bar entry. Hidden when created; while it is open
// the menu bar is the dispatcher's modal view.
class SubMenu : public Menu {
 public:
  SubMenu(View* parent, SubMenuItem* entry);
  ~SubMenu() override;

  int32_t handle(int32_t message) override;

  View* savedModal = nullptr;  // the dispatcher's modal view before it opened

 private:
  friend class SubMenuItem;
  SubMenuItem* entry_;  // owns it; told when the pop-up goes first
};

}  // namespace rqm
