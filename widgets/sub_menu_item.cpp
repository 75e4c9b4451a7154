/*
 * Turns a menu entry into the handle of a pop-up: keys, clicks and drags reach the entry, which
 * sends its SubMenu messages to open, close or take the focus. The two point at each other, and
 * each destructor clears the other's pointer, so either may go first. Once the pop-up is gone, the
 * entry handles messages as a plain MenuItem.
 */
#include "widgets/sub_menu_item.h"

#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "graphics/font_saver.h"
#include "graphics/text.h"
#include "uibase/keys.h"
#include "views/dispatcher.h"
#include "views/window_system.h"
#include "widgets/sub_menu.h"

namespace rqm {
namespace {

// An entry's check-mark column: two spaces of its font.
int16_t twoSpaces(const vistel::Font* font) {
  const vistel::FontSaver saver(font != nullptr ? font : vistel::driver.defaultFont);
  return static_cast<int16_t>(2 * vistel::charWidth(' '));
}

}  // namespace

SubMenuItem::SubMenuItem(const char* text, View* parent_)
    : MenuItem(text, MsgGetCode, nullptr, twoSpaces(nullptr)) {
  setParent(parent_);
  owner = parent_;
  computeBounds();
  subMenu = new SubMenu(parent_ != nullptr ? parent_ : windowSystem.uiRoot, this);
  altKey = altKeyFor(static_cast<uint8_t>(hotLetter));
}

SubMenuItem::~SubMenuItem() {
  if (subMenu != nullptr) {
    SubMenu* menu = subMenu;
    subMenu = nullptr;
    // Both pointers are cut before the pop-up is destroyed, so that its destructor does not reach
    // back into this entry.
    menu->entry_ = nullptr;
    menu->destroy(DestroyDefault);
  }
}

bool SubMenuItem::panelIsActive() {
  return parent != nullptr && sendToChildrenUntilAnswered(parent, MsgHasFocus) != nullptr;
}

void SubMenuItem::placeSubMenu() {
  if (subMenu == nullptr) return;
  vistel::Point at{origin.x, static_cast<int16_t>(origin.y + size.y)};
  if (subMenu->parent != nullptr) {
    const int excess = at.x + subMenu->size.x - subMenu->parent->size.x;
    // An entry at x = 280 with a pop-up 100 wide in a parent 320 wide sticks out by 60, so the
    // pop-up moves to 220. One wider than its parent starts at 0.
    if (excess > 0) at.x = static_cast<int16_t>(at.x - excess < 0 ? 0 : at.x - excess);
  }
  subMenu->moveTo(at);
}

int32_t SubMenuItem::handle(int32_t message) {
  if (subMenu == nullptr) return MenuItem::handle(message);
  switch (message) {
    case MsgKey: {
      const EventDispatcher* d = currentDispatcher();
      const uint16_t key = d != nullptr ? d->keyCode : 0;
      // The test for 0 matters: key is 0 without a dispatcher and would match an entry that has no
      // Alt key.
      if (altKey != 0 && key == altKey && enabled && !hidden) return handle(MsgPress);
      // The plain letter counts only while the bar is active.
      if (hotLetter != 0 && sameLetterIgnoringCase(key, static_cast<uint8_t>(hotLetter)) &&
          !panelIsActive()) {
        return MsgNotHandled;
      }
      // Down opens the pop-up just for the focused entry; the others leave the key to MenuItem.
      if (key == KeyDown && focused) return handle(MsgMenuOpen);
      return MenuItem::handle(message);
    }
    case MsgMenuOpen:
      MenuItem::handle(MsgTakeFocus);
      subMenu->handle(MsgMenuOpen);
      subMenu->handle(MsgFocusFirst);
      return MsgHandled;
    case MsgMenuClose:
    case MsgDropFocus:
      subMenu->handle(MsgMenuClose);
      takeFocus(false);
      return MsgHandled;
    case MsgMenuIsOpen:
      return subMenu->handle(MsgMenuIsOpen);
    case MsgClick:
      handle(MsgMenuOpen);
      subMenu->handle(MsgFocusFirst);
      return MsgHandled;
    case MsgHeldInside:
      // Pressing on the entry, or dragging onto it, opens its pop-up.
      if (subMenu->handle(MsgMenuIsOpen) != MsgHandled) handle(MsgMenuOpen);
      return MsgHandled;
    case MsgHeldOutside:
      return MsgDrag;
    case MsgMoved:
      placeSubMenu();
      return MsgHandled;
    case MsgGroupChanged:
      // The pop-up is not a child of the entry, so it does not follow by itself.
      setGroup(subMenu, group);
      return MsgHandled;
    default: {
      const int32_t answer = MenuItem::handle(message);
      // A message that MenuItem does not handle closes the pop-up, yet the answer stays
      // MsgNotHandled, so the sender can still see that nobody took it.
      if (answer == MsgNotHandled) handle(MsgMenuClose);
      return answer;
    }
  }
}

SubMenuItem* addToSubMenu(SubMenuItem* entry, Control* item) {
  if (entry->subMenu == nullptr) return entry;
  addItem(entry->subMenu, item);
  setGroup(entry->subMenu, entry->group);
  return entry;
}

}  // namespace rqm
