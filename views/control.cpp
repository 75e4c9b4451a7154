#include "views/control.h"

#include <algorithm>

#include "platform/machine.h"
#include "views/dispatcher.h"
#include "views/drawing.h"

namespace rqm {

void Control::setValue(int16_t v) {
  value = std::min(std::max(v, min), max);
}

void Control::setMin(int16_t v) {
  min = std::min(v, max);
}

void Control::setMax(int16_t v) {
  max = std::max(v, min);
}

void Control::setEnabled(bool on, bool repaint) {
  if (focused != 0 && !on) takeFocus(false);
  if ((enabled != 0) == on) return;
  enabled = on ? 1 : 0;
  if (repaint) redraw(this);
}

bool Control::takeFocus(bool want) {
  const bool allowed = enabled != 0 && (!want || hidden == 0);
  if (!allowed || want == (focused != 0)) return allowed;
  if (want && exclusiveFocus != 0) sendToSiblings(this, MsgDropFocus);
  focused = want ? 1 : 0;
  EventDispatcher* d = currentDispatcher();
  if (d == nullptr) return allowed;
  if (want) {
    if (focusSave.saved == 0) focusSave = FocusSave{d->focus, d->modal, 1};
    d->setFocus(this);
  } else if (focusSave.saved != 0) {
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
      if (focused != 0 && d != nullptr && d->keyCode == KeyEnter) return handle(MsgPress);
      return MsgNotHandled;
    }
    case MsgMouseDown:
      if (exclusiveFocus != 0) handle(MsgTakeFocus);
      if (enabled != 0) return MsgTrack;
      return group != nullptr ? MsgDrag : MsgHandled;
    case MsgHeldInside:
      if (exclusiveFocus != 0) handle(MsgTakeFocus);
      return MsgHandled;
    case MsgHeldOutside:
      return MsgDrag;
    case MsgDrop:
    case MsgClick:
    case MsgIsControl:
      return MsgHandled;
    case MsgFocusGained:
    case MsgFocusLost:
      if (hidden == 0) redraw(this);
      return MsgHandled;
    case MsgTakeFocus:
      return takeFocus(true) ? MsgHandled : MsgNotHandled;
    case MsgDropFocus:
      takeFocus(false);
      return MsgHandled;
    case MsgHasFocus:
      return focused != 0 ? MsgHandled : MsgNotHandled;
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
