/*
 * Works a set of child buttons purely by messages: switching them on or off, asking which one is
 * on, and answering for them with the group's code.
 */
#include "widgets/radio_group.h"

namespace rqm {

int32_t RadioGroup::handle(int32_t message) {
  if (message == MsgGetCode) return code;
  return View::handle(message);
}

void RadioGroup::press(int16_t n) {
  int16_t i = 0;
  for (View* child = firstChild; child != nullptr; child = child->next, ++i) {
    // An n that matches no child, such as -1, switches them all off.
    child->handle(i == n ? MsgSetOn : MsgSetOff);
  }
}

int16_t RadioGroup::onIndex() {
  int16_t i = 0;
  for (View* child = firstChild; child != nullptr; child = child->next, ++i) {
    if (child->handle(MsgIsOn) == MsgHandled) return i;
  }
  return -1;
}

void RadioGroup::setAll(bool on) {
  sendToChildren(this, on ? MsgSetOn : MsgSetOff);
}

}  // namespace rqm
