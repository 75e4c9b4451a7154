/*
 * Carries a wait from its start to the message that ends it, for a single key, a typed answer or
 * Enter. enterWait sets the state, waitKey judges the keys while it lasts, and a right answer or
 * autoAnswer finishes through endWait. A wrong Enter sends an error message and does not itself
 * end the wait. The caret follows the typed text and is hidden when the wait is left.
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
#include "reader/send_message.h"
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
  // The loop stops at the first NUL, so the texts match only if both end there: "ab" against "abc"
  // compares NUL with 'c' and fails.
  return *typed == *expected;
}

}  // namespace

void Reader::enterWait(WaitState state) {
  waitState = state;
  // A wait for Enter leaves the card focus and the input catcher as they are.
  if (state != WaitForward) {
    moveCardFocus(*pageCard, ObjFocusClear);
    setInputCatcher(true);
  }
  // Events queued before the wait began are discarded, so that an earlier key press cannot answer
  // it.
  if (rqm::windowSystem.queue != nullptr) rqm::windowSystem.queue->flushEvents();
  updateMenus();
}

void Reader::leaveWait() {
  waitState = WaitNone;
  placeCaret(nullptr);
  setInputCatcher(false);
  updateMenus();
}

// The wait is left before the message goes out, so a new wait started by the handler is not
// cancelled here. The step counts even when nothing is sent.
void Reader::endWait(bool send) {
  leaveWait();
  ++steps;
  if (send && waitTarget != nullptr) {
    // The handler may start another wait, which writes the message buffer.
    const std::string message(waitMessage.data());
    sendMessage(*this, *waitTarget, message.c_str());
  }
  updateMenus();
}

int32_t Reader::waitKey(uint16_t key) {
  if (waitState == WaitNone || waitTarget == nullptr) return rqm::MsgNotHandled;
  switch (waitState) {
    case WaitKey:
      if (key == keyA || key == keyB) {
        endWait(true);
        return rqm::MsgHandled;
      }
      // The awaited keys are tested first, so Enter can itself be the right answer.
      if (key == rqm::KeyEnter) {
        sendMessage(*this, *waitTarget, reader::kOnKeyError);
        return rqm::MsgHandled;
      }
      return rqm::MsgNotHandled;
    case WaitString: {
      const size_t length = std::strlen(typedText.data());
      const size_t most = std::strlen(expectedText.data());
      if (key == rqm::KeyEnter) {
        if (sameAnswer(typedText.data(), expectedText.data())) {
          // The object receives the answer as typed, so "ROMA" keeps its capitals where "Roma" was
          // expected.
          if (inputObject != nullptr) inputObject->text.setText(typedText.data(), 1);
          endWait(true);
        } else {
          sendMessage(*this, *waitTarget, reader::kInStringError);
        }
        return rqm::MsgHandled;
      }
      // The typed text never grows longer than the expected one: with "cat" expected, a fourth
      // character is not handled. The second bound keeps room for the closing NUL.
      if (key == rqm::KeyBackspace && length > 0) {
        typedText[length - 1] = '\0';
      } else if (key >= rqm::KeySpace && key <= rqm::KeyLastPrintable && length < most &&
                 length + 1 < typedText.size()) {
        typedText[length] = static_cast<char>(key);
        typedText[length + 1] = '\0';
      } else {
        return rqm::MsgNotHandled;
      }
      if (inputObject != nullptr) {
        rqm::redraw(inputObject);
        placeCaret(inputObject);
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

void Reader::autoAnswer() {
  if (waitState == WaitNone || waitTarget == nullptr) return;
  // The object shows the expected text in place of whatever was typed so far.
  if (waitState == WaitString && inputObject != nullptr) {
    inputObject->text.setText(expectedText.data(), 1);
    rqm::redraw(inputObject);
  }
  endWait(true);
}

void Reader::placeCaret(PageObject* object) {
  if (caretView == nullptr) return;
  rqm::hide(caretView, true);
  if (object == nullptr) {
    // The caret returns to the reader so that it does not remain a child of the page object.
    if (caretView->parent != this) caretView->setParent(this);
    return;
  }
  caretView->setParent(object);
  const vistel::Font* font =
      object->text.font != nullptr ? object->text.font : vistel::sysVga14Font();
  // textWidth takes no font argument, so the object's font has to be current while the typed text
  // and the caret are measured.
  const vistel::FontSaver saved(font);
  const vistel::Rect text = object->textRect();
  const int16_t typedWidth = vistel::textWidth(typedText.data());
  caretView->resize(vistel::Point{vistel::textWidth("0"), reader::kCaretHeight});
  // Positions are relative to the object, now the caret's parent. With text starting at 110, the
  // object at 100 and 24 pixels typed, x is 34.
  caretView->moveTo(
      vistel::Point{static_cast<int16_t>(text.x1 - object->bounds.x1 + typedWidth),
                    static_cast<int16_t>(text.y1 - object->bounds.y1 + font->height())});
  // A transparent text colour would leave the caret unseen.
  const uint8_t colour = object->textCode.color;
  caretView->setBackground(colour == Transparent ? vistel::driver.colors.black : colour);
  rqm::show(caretView, true);
}

}  // namespace nuvra
