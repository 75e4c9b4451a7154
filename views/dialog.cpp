/*
 * Builds a framed box, hidden under the root view, and runs it as a nested event loop. runModal
 * makes its own dispatcher current, limits presses to the dialog and loops until an answer message
 * reaches handle, which stops that loop and stores the result. Keys the focused view leaves
 * unhandled climb the owner chain to the dialog, where they move the focus, give an answer or are
 * offered to the children. The earlier dispatcher is current again before runModal returns.
 */
#include "views/dialog.h"

#include "graphics/driver_state.h"
#include "graphics/palette.h"
#include "graphics/primitives.h"
#include "platform/machine.h"
#include "uibase/keys.h"
#include "views/color_scheme.h"
#include "views/control.h"
#include "views/dispatcher.h"
#include "views/drawing.h"
#include "views/window_system.h"

namespace rqm {

Dialog::Dialog(vistel::Point size) {
  View* root = windowSystem.uiRoot;
  setParent(root);
  owner = root;
  hidden = true;
  opaque = true;
  interior->setBackground(schemeColor(SchemeDialogInterior));
  resize(size);
  interior->origin = vistel::Point{kDialogBorder, kDialogBorder};
  interior->resize(vistel::Point{static_cast<int16_t>(size.x - 2 * kDialogBorder),
                                 static_cast<int16_t>(size.y - 2 * kDialogBorder)});
  const vistel::Point screen = root != nullptr ? root->size : vistel::Point{};
  const int16_t menuHeight = windowSystem.menuBar != nullptr ? windowSystem.menuBar->size.y : 0;
  // On a 640 by 480 root with a menu bar 20 high, a 300 by 180 dialog lands at x = 340 / 2 = 170
  // and y = 300 / 3 + 20 = 120.
  moveTo(vistel::Point{static_cast<int16_t>((screen.x - size.x) / 2),
                       static_cast<int16_t>((screen.y - size.y) / 3 + menuHeight)});
}

vistel::Point Dialog::borderSize() {
  return vistel::Point{kDialogBorder, kDialogBorder};
}

void Dialog::drawBorder() {
  // Read when drawing: the palette may have changed the named colours.
  const vistel::Color light = vistel::driver.colors.white;
  const vistel::Color dark = vistel::driver.colors.black;
  vistel::setColor(schemeColor(SchemeDialogFrameStart));
  // Seven nested rings, each one pixel further in, fill kDialogBorder: two bevels, three plain
  // frames and two bevels of the opposite sense.
  vistel::Rect r = bounds;
  vistel::bevel(r, false, light, dark);
  vistel::inset(r, 1, 1);
  vistel::bevel(r, false, light, dark);
  vistel::setColor(schemeColor(SchemeDialogInterior));
  for (int band = 0; band < 3; ++band) {
    vistel::inset(r, 1, 1);
    vistel::frameRect(r);
  }
  vistel::inset(r, 1, 1);
  vistel::bevel(r, true, light, dark);
  vistel::inset(r, 1, 1);
  vistel::bevel(r, true, light, dark);
}

int32_t Dialog::runModal(View* initialFocus, bool allowEsc) {
  escAllowed = allowEsc;
  savedDispatcher = currentDispatcher();
  auto* own = new EventDispatcher(windowSystem.uiRoot);
  // Lets the outer loop's idle work go on while the dialog's loop has control.
  if (windowSystem.inheritIdleCallback && savedDispatcher != nullptr) {
    own->idle = savedDispatcher->idle;
    own->idleWorkDue = savedDispatcher->idleWorkDue;
  }
  setCurrentDispatcher(own);
  own->modal = this;
  own->setFocus(this);
  // Exactly one control of the dialog holds the focus at a time.
  for (View* child = firstChild; child != nullptr; child = child->next) {
    if (child->handle(MsgIsControl) != MsgHandled) continue;
    if (auto* control = dynamic_cast<Control*>(child)) control->exclusiveFocus = true;
  }
  if (initialFocus != nullptr) {
    initialFocus->handle(MsgTakeFocus);
    // Needed even after MsgTakeFocus: a control that already had the focus returns from takeFocus
    // before it reaches its siblings.
    sendToSiblings(initialFocus, MsgDropFocus);
  }
  show(this, true);
  own->run();
  // Must run while the dialog's dispatcher is still current, because a control letting go writes
  // its saved focus and modal view into the current dispatcher.
  sendToChildren(this, MsgDropFocus);
  hide(this, true);
  delete own;
  setCurrentDispatcher(savedDispatcher);
  return result;
}

int32_t Dialog::handle(int32_t message) {
  switch (message) {
    case MsgKey:
      if (const EventDispatcher* d = currentDispatcher()) handleKey(d->keyCode);
      break;
    case MsgOk:
    case MsgYes:
    case MsgNo:
    case MsgCancel:
      // Without a dispatcher saved by runModal there is no outer loop to return to, so the answer
      // is ignored.
      if (savedDispatcher != nullptr) {
        if (EventDispatcher* d = currentDispatcher()) d->stop();
        result = message;
      }
      break;
    case MsgOutsideModal: {
      pc::PcSpeaker& speaker = pc::machine().speaker();
      // Sounds 500, 1000, 2000 and 4000 Hz for 20 ms each; 8000 is past the limit.
      for (uint32_t hz = kOutsideBeepStartHz; hz < kOutsideBeepLimitHz; hz *= 2) {
        speaker.on(hz);
        pc::machine().clock().delay(kOutsideBeepStepMs);
      }
      speaker.off();
      break;
    }
    default:
      break;
  }
  return MsgHandled;
}

void Dialog::handleKey(uint16_t key) {
  switch (key) {
    case KeyTab:
      moveFocus(true);
      return;
    case KeyShiftTab:
      moveFocus(false);
      return;
    case KeyEnter:
      handle(MsgOk);
      return;
    case KeyEsc:
      if (escAllowed) handle(MsgCancel);
      return;
    default:
      break;
  }
  // A key nobody focused wanted: offered to every control (hot letters).
  for (View* child = firstChild; child != nullptr; child = child->next) {
    const int32_t answer = child->handle(MsgKey);
    if (answer == MsgNotHandled) continue;
    // Any other answer is a message in its own right, so a child that returns MsgYes for its hot
    // letter closes the dialog with MsgYes.
    if (answer != MsgHandled) handle(answer);
    return;
  }
}

void Dialog::moveFocus(bool forward) {
  // Looked up before the focus is dropped, since afterwards the child would no longer answer
  // MsgHasFocus.
  View* focusedChild = sendToChildrenUntilAnswered(this, MsgHasFocus);
  if (focusedChild == nullptr) return;
  sendToChildren(this, MsgDropFocus);
  View* next = forward ? nextAnswering(focusedChild, MsgTakeFocus)
                       : prevAnswering(focusedChild, MsgTakeFocus);
  if (next == focusedChild) focusedChild->handle(MsgTakeFocus);
}

}  // namespace rqm
