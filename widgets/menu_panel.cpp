/*
 * Moves the focus among a panel's children and decides which keys and commands end there. handle
 * turns menu messages into focus messages for the children and gives MsgKey to the virtual
 * menuKey, where Menu and MenuBar try their own keys before falling back on the one here. The
 * focused child is not stored but found by asking the children.
 */
#include "widgets/menu_panel.h"

#include "uibase/keys.h"
#include "views/dispatcher.h"
#include "views/messages.h"

namespace rqm {

MenuPanel::MenuPanel(View* parent) : Control(parent, vistel::Point{}, vistel::Point{}) {
  opaque = true;
  // addItem hands this group on to the items, and menuKey compares it with this to tell the root
  // panel from one placed in another's group.
  group = this;
}

View* MenuPanel::focusedItem() {
  return sendToChildrenUntilAnswered(this, MsgHasFocus);
}

void MenuPanel::layout() {}

int32_t MenuPanel::handle(int32_t message) {
  switch (message) {
    case MsgMenuOpen:
      handle(MsgFocusFirst);
      return MsgHandled;
    case MsgMenuClose:
      sendToChildren(this, MsgDropFocus);
      return MsgHandled;
    case MsgFocusFirst:
      return sendToChildrenUntilAnswered(this, MsgTakeFocus) != nullptr ? MsgHandled
                                                                        : MsgNotHandled;
    case MsgFocusLast:
      return sendToChildrenUntilAnsweredBackwards(this, MsgTakeFocus) != nullptr ? MsgHandled
                                                                                 : MsgNotHandled;
    case MsgNext:
    case MsgPrev: {
      View* item = focusedItem();
      if (item == nullptr) return MsgNotHandled;
      if (message == MsgNext) {
        nextAnswering(item, MsgTakeFocus);
      } else {
        prevAnswering(item, MsgTakeFocus);
      }
      return MsgHandled;
    }
    case MsgMouseDown:
      return MsgDrag;  // only presses on the panel itself, not on an item, come here
    case MsgDrop:
    case MsgOutsideModal:
      return handle(MsgMenuClose);
    case MsgKey: {
      const EventDispatcher* d = currentDispatcher();
      return menuKey(d != nullptr ? d->keyCode : 0);
    }
    default: {
      // A command coming up from an item closes every panel it passes.
      const int32_t answer = Control::handle(message);
      if (answer == MsgNotHandled) handle(MsgMenuClose);
      return answer;
    }
  }
}

// Items come first, in child order, so of two enabled items with the same hot letter the earlier
// one wins, and an item that answers Esc, Home or End keeps it from the panel.
int32_t MenuPanel::menuKey(uint16_t key) {
  for (View* item = firstChild; item != nullptr; item = item->next) {
    const int32_t answer = item->handle(MsgKey);
    if (answer == MsgNotHandled) continue;
    if (answer == MsgHandled) return MsgHandled;
    // A command, from a hot letter: it travels on from here.
    handle(MsgMenuClose);
    return answer;
  }
  const bool active = focusedItem() != nullptr;
  if (key == KeyEsc && active) {
    handle(MsgMenuClose);
    // The bar ends Esc; a pop-up lets it reach the panels above it too.
    return group == this ? MsgHandled : MsgNotHandled;
  }
  if (key == KeyHome && active) return handle(MsgFocusFirst);
  if (key == KeyEnd && active) return handle(MsgFocusLast);
  // Calls the base class directly: this class's own handle would send MsgKey straight back here
  // without end.
  return Control::handle(MsgKey);
}

MenuPanel* addItem(MenuPanel* panel, Control* item) {
  item->setParent(panel);
  item->owner = panel;
  setGroup(item, panel->group);
  item->exclusiveFocus = true;
  // Comes last, because layout walks the child list and must find the new item in it.
  panel->layout();
  return panel;
}

// Only a size of zero both ways counts as none. A separator's 0x7 is therefore used as it is.
vistel::Point layoutSize(const View* view) {
  const vistel::Point p = view->preferredSize;
  return (p.x == 0 && p.y == 0) ? view->size : p;
}

}  // namespace rqm
