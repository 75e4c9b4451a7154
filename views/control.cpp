/*
 * Turns messages into changes of a control's value, enabled state and focus. Focus is recorded
 * both in the control and in the current dispatcher: the first take saves the dispatcher's focus
 * and modal view, and the release puts them back. A press is answered with tracking, a drag
 * through the group or plain acceptance.
 */
#include "views/control.h"

#include <algorithm>

#include "platform/machine.h"
#include "uibase/keys.h"
#include "views/dispatcher.h"
#include "views/drawing.h"

namespace rqm {

void Control::setValue(int16_t v) {
  // With a range of 0 to 10, -3 becomes 0 and 12 becomes 10.
  value = std::min(std::max(v, min), max);
}

void Control::setMin(int16_t v) {
  min = std::min(v, max);
}

void Control::setMax(int16_t v) {
  max = std::max(v, min);
}

void Control::setEnabled(bool on, bool repaint) {
  // Must come before enabled is cleared, because takeFocus refuses every request from a disabled
  // control.
  if (focused && !on) takeFocus(false);
  if (enabled == on) return;
  enabled = on;
  if (repaint) redraw(this);
}

bool Control::takeFocus(bool want) {
  // A hidden control may give the focus back but not take it.
  const bool allowed = enabled && (!want || !hidden);
  if (!allowed || want == focused) return allowed;
  if (want && exclusiveFocus) sendToSiblings(this, MsgDropFocus);
  // Set before setFocus, whose MsgFocusGained comes back to handle and repaints the control with
  // the new state.
  focused = want;
  EventDispatcher* d = currentDispatcher();
  if (d == nullptr) return allowed;
  if (want) {
    if (!focusSave.saved) focusSave = FocusSave{d->focus, d->modal, true};
    d->setFocus(this);
  } else if (focusSave.saved) {
    d->setFocus(focusSave.previousFocus);
    d->modal = focusSave.previousModal;
    focusSave = FocusSave{};
  }
  return allowed;
}

int32_t Control::handle(int32_t message) {
  switch (message) {
    case MsgKey: {
      const EventDispatcher* d = currentDispatcher();
      if (focused && d != nullptr && d->keyCode == KeyEnter) return handle(MsgPress);
      return MsgNotHandled;
    }
    case MsgMouseDown:
      if (exclusiveFocus) handle(MsgTakeFocus);
      if (enabled) return MsgTrack;
      // A disabled control in a group still starts a drag, so the held pointer can slide on to
      // another view of the group.
      return group != nullptr ? MsgDrag : MsgHandled;
    case MsgHeldInside:
      if (exclusiveFocus) handle(MsgTakeFocus);
      return MsgHandled;
    case MsgHeldOutside:
      return MsgDrag;
    case MsgDrop:
    case MsgClick:
    case MsgIsControl:
      return MsgHandled;
    case MsgFocusGained:
    case MsgFocusLost:
      if (!hidden) redraw(this);
      return MsgHandled;
    case MsgTakeFocus:
      return takeFocus(true) ? MsgHandled : MsgNotHandled;
    case MsgDropFocus:
      takeFocus(false);
      return MsgHandled;
    case MsgHasFocus:
      return focused ? MsgHandled : MsgNotHandled;
    case MsgSaveValue:
      savedValue = value;
      return MsgHandled;
    case MsgRestoreValue:
      if (value != savedValue) {
        setValue(savedValue);
        redraw(this);
      }
      return MsgHandled;
    case MsgPress:
      // A complete click on the spot, with the pressed look visible meanwhile.
      handle(MsgMouseDown);
      handle(MsgHeldInside);
      pc::machine().clock().delay(kPressShowMs);
      return handle(MsgClick);
    default:
      return MsgNotHandled;
  }
}

}  // namespace rqm
