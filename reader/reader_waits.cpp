/*
 * Runs the reader's waits, in which a script pauses until the person presses a key, types a text
 * or goes forward. enterWait sets the state, waitKey judges keys against the shared wait data, and
 * endWait closes the wait, counts a step and sends the stored message to the target. A wrong
 * answer sends an error event instead and does not itself end the wait. autoAnswer takes the same
 * way out as a right answer, and placeCaret follows the typed text.
 */
#include <cstring>
#include <string>

#include "content/card_focus.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "graphics/font_saver.h"
#include "graphics/palette.h"
#include "graphics/text.h"
#include "platform/ascii.h"
#include "reader/reader.h"
#include "reader/reader_limits.h"
#include "reader/send_message.h"
#include "script/vocabulary.h"
#include "uibase/event_queue.h"
#include "uibase/keys.h"
#include "views/drawing.h"
#include "views/window_system.h"

namespace nuvra {
namespace {

// ASCII letters without regard to case, every other character exactly.
bool sameAnswer(const char* typed, const char* expected) {
  for (; *typed != '\0' && *expected != '\0'; ++typed, ++expected) {
    if (pc::asciiLower(*typed) != pc::asciiLower(*expected)) return false;
  }
  // Equal only if both texts ended together: "YES" matches "yes", but "ye" does not, as its NUL
  // meets the "s".
  return *typed == *expected;
}

}  // namespace

// Sets only the state; a target must be set too, or waitKey and autoAnswer do nothing. WaitForward
// leaves the card focus and the input catcher as they are.
void Reader::enterWait(WaitState state) {
  wait.state = state;
  if (state != WaitForward) {
    moveCardFocus(*pageCard, ObjFocusClear);
    setInputCatcher(true);
  }
  // Drops events queued before the wait, so that an earlier key press cannot answer it.
  if (rqm::windowSystem.queue != nullptr) rqm::windowSystem.queue->flushEvents();
  updateMenus();
}

// The target, message and typed text are left in place, because endWait still reads the first two
// after this call.
void Reader::leaveWait() {
  wait.state = WaitNone;
  placeCaret(nullptr);
  setInputCatcher(false);
  updateMenus();
}

void Reader::endWait(bool send) {
  leaveWait();
  ++wait.steps;
  if (send && wait.target != nullptr) {
    // The handler may start another wait, which writes the message buffer.
    const std::string message(wait.message.data());
    sendMessage(*this, *wait.target, message.c_str());
  }
  // leaveWait updated the menus before the step was counted and the handler ran, so they are
  // brought up to date again.
  updateMenus();
}

int32_t Reader::waitKey(uint16_t key) {
  if (wait.state == WaitNone || wait.target == nullptr) return rqm::MsgNotHandled;
  switch (wait.state) {
    case WaitKey:
      // Tested before Enter, so a wait whose expected key is Enter is answered by it and not
      // treated as an error.
      if (key == wait.keyA || key == wait.keyB) {
        endWait(true);
        return rqm::MsgHandled;
      }
      if (key == rqm::KeyEnter) {
        sendMessage(*this, *wait.target, events::kOnKeyError);
        return rqm::MsgHandled;
      }
      return rqm::MsgNotHandled;
    case WaitString: {
      const size_t length = std::strlen(wait.typedText.data());
      const size_t most = std::strlen(wait.expectedText.data());
      if (key == rqm::KeyEnter) {
        if (sameAnswer(wait.typedText.data(), wait.expectedText.data())) {
          if (wait.inputObject != nullptr) wait.inputObject->text.setText(wait.typedText.data(), 1);
          endWait(true);
        } else {
          sendMessage(*this, *wait.target, events::kInStringError);
        }
        return rqm::MsgHandled;
      }
      // Backspace on an empty text and a character beyond the expected length are not handled:
      // with "cat" expected, a fourth letter is refused. The size test keeps room for the NUL; a
      // buffer of 256 accepts its last character at length 254.
      if (key == rqm::KeyBackspace && length > 0) {
        wait.typedText[length - 1] = '\0';
      } else if (key >= rqm::KeySpace && key <= rqm::KeyLastPrintable && length < most &&
                 length + 1 < wait.typedText.size()) {
        wait.typedText[length] = static_cast<char>(key);
        wait.typedText[length + 1] = '\0';
      } else {
        return rqm::MsgNotHandled;
      }
      if (wait.inputObject != nullptr) {
        rqm::redraw(wait.inputObject);
        placeCaret(wait.inputObject);
      }
      return rqm::MsgHandled;
    }
    case WaitForward:
      if (key != rqm::KeyEnter) return rqm::MsgNotHandled;
      endWait(true);
      return rqm::MsgHandled;
    default:
      return rqm::MsgNotHandled;
  }
}

// A text wait shows the expected text as if it had been typed; a key wait ends without any key
// being checked.
void Reader::autoAnswer() {
  if (wait.state == WaitNone || wait.target == nullptr) return;
  if (wait.state == WaitString && wait.inputObject != nullptr) {
    wait.inputObject->text.setText(wait.expectedText.data(), 1);
    rqm::redraw(wait.inputObject);
  }
  endWait(true);
}

void Reader::placeCaret(PageObject* object) {
  if (caretView == nullptr) return;
  rqm::hide(caretView, true);
  if (object == nullptr) {
    // Goes back to the reader, so that the hidden caret does not stay a child of a page object.
    if (caretView->parent != this) caretView->setParent(this);
    return;
  }
  caretView->setParent(object);
  const vistel::Font* font =
      object->text.font != nullptr ? object->text.font : vistel::sysVga14Font();
  // textWidth takes no font, so both widths below depend on the object's font being current.
  const vistel::FontSaver saved(font);
  const vistel::Rect text = object->textRect();
  const int16_t typedWidth = vistel::textWidth(wait.typedText.data());
  caretView->resize(vistel::Point{vistel::textWidth("0"), limits::kCaretHeight});
  // Makes the position relative to the object, now the caret's parent: object at x 100, text at
  // 104 and 24 pixels typed give 28.
  caretView->moveTo(
      vistel::Point{static_cast<int16_t>(text.x1 - object->bounds.x1 + typedWidth),
                    static_cast<int16_t>(text.y1 - object->bounds.y1 + font->height())});
  // A transparent text colour would leave the caret unseen.
  const uint8_t colour = object->textCode.color;
  caretView->setBackground(colour == Transparent ? vistel::driver.colors.black : colour);
  rqm::show(caretView, true);
}

}  // namespace nuvra
