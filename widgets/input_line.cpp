/*
 * Places the caret on the terminating zero of the text, and declines Enter, Up and Down before
 * TextEditor sees them.
 */
#include "widgets/input_line.h"

#include <cstring>

#include "uibase/keys.h"
#include "views/dispatcher.h"

namespace rqm {

char* InputLine::focusCaret() {
  char* start = const_cast<char*>(text);
  return start + std::strlen(start);
}

void InputLine::setText(char* buffer, int16_t newCapacity, int16_t copy) {
  TextEditor::setText(buffer, newCapacity, copy);
  // Follows the base call because focusCaret reads the text just set.
  caret = focusCaret();
}

int32_t InputLine::handle(int32_t message) {
  if (message == MsgKey) {
    const EventDispatcher* d = currentDispatcher();
    if (d != nullptr && (d->keyCode == KeyEnter || d->keyCode == KeyUp || d->keyCode == KeyDown)) {
      return MsgNotHandled;
    }
  }
  return TextEditor::handle(message);
}

}  // namespace rqm
