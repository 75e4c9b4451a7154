/*
 * Opens and closes a pop-up by message: opening shows it and makes its group modal, closing hides
 * it and puts back the modal view kept in savedModal. Both test hidden first, so a repeated open
 * cannot overwrite savedModal.
 */
#include "widgets/sub_menu.h"

#include "views/dispatcher.h"
#include "views/drawing.h"
#include "widgets/sub_menu_item.h"

namespace rqm {

SubMenu::SubMenu(View* parent_, SubMenuItem* entry) : Menu(parent_), entry_(entry) {
  owner = entry;
  hidden = true;
  computeBoundsTree();
}

SubMenu::~SubMenu() {
  // entry_ is null when the entry itself is destroying the pop-up; otherwise the entry must not
  // keep a pointer to it.
  if (entry_ != nullptr && entry_->subMenu == this) entry_->subMenu = nullptr;
}

int32_t SubMenu::handle(int32_t message) {
  EventDispatcher* d = currentDispatcher();
  switch (message) {
    case MsgMenuIsOpen:
      return !hidden ? MsgHandled : MsgNotHandled;
    case MsgMenuOpen:
      // Opening focuses no item by itself; the entry asks for that.
      if (hidden) {
        show(this, true);
        if (d != nullptr) {
          savedModal = d->modal;
          d->modal = group;
        }
      }
      return MsgHandled;
    case MsgMenuClose:
      if (!hidden) {
        Menu::handle(MsgMenuClose);
        hide(this, true);  // repaints what was under the pop-up
        if (d != nullptr) d->modal = savedModal;
      }
      return MsgHandled;
    default:
      return Menu::handle(message);
  }
}

}  // namespace rqm
