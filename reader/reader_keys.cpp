/*
 * Turns a key press into a Reader command, a message to an object or a beep. handleKey tries the
 * edit mode switch first, then the current wait through waitKey, then its own table of keys, so a
 * wait can take a key that would otherwise navigate. Commands that may have a bar button go
 * through pressButton, so the key obeys the button's enabled state.
 */
#include "content/card_focus.h"
#include "content/content_state.h"
#include "platform/bios_keyboard.h"
#include "reader/reader.h"
#include "reader/send_message.h"
#include "script/vocabulary.h"
#include "support/beep.h"
#include "uibase/keys.h"
#include "views/control.h"

namespace nuvra {
namespace {

bool held(uint16_t shift, uint8_t mask) {
  return (shift & mask) != 0;
}

}  // namespace

// A disabled button stops the command before handle sees it, and that refusal makes handleKey
// beep. A command with no bar button goes straight to handle.
int32_t Reader::pressButton(int32_t command) {
  if (rqm::Control* button = barButtonFor(command)) {
    if (!button->enabled) return rqm::MsgNotHandled;
    button->handle(rqm::MsgPress);  // shows itself pressed for a moment
  }
  return handle(command);
}

int32_t Reader::handleKey(uint16_t key, uint16_t shift) {
  const bool ctrl = held(shift, pc::kShiftCtrl);
  if (key == rqm::KeySpace && held(shift, pc::kShiftAlt) && bookOpen()) {
    // The editor's switch: the reader has no edit mode, so nothing shows.
    handle(pageCard->cardMode == ModeEdit ? CmdRunMode : CmdEditMode);
    return rqm::MsgHandled;
  }
  // The Ctrl+Enter code counts as Enter only while the shift state also reports Ctrl; otherwise it
  // is offered to the wait and, if refused, ends in the beep.
  const bool enter = key == rqm::KeyEnter || (key == rqm::KeyCtrlEnter && ctrl);
  // Enter is kept from the wait here because a focused object in sight comes first; without one it
  // becomes CmdProceed.
  if (!enter && waitKey(key) == rqm::MsgHandled) return rqm::MsgHandled;

  int32_t answer = rqm::MsgNotHandled;
  switch (key) {
    case rqm::KeyTab:
      answer = handle(CmdFocusNext);
      break;
    case rqm::KeyShiftTab:
      answer = handle(CmdFocusPrev);
      break;
    case rqm::KeyEnter:
    case rqm::KeyCtrlEnter: {
      if (!enter) break;
      // Enter with Ctrl held is swallowed: no click and no beep.
      if (ctrl) return rqm::MsgHandled;
      PageObject* focused = focusHolder(*pageCard);
      if (focused == nullptr) focused = focusHolder(*backgroundCard);
      // A holder hidden or moved out of sight since it took the focus is not clicked.
      if (focused != nullptr && isShown(*focused)) {
        eventNameForFocus(*focused);
        sendMessage(*this, *focused, contentState.handlerNameBuffer);
        return rqm::MsgHandled;
      }
      answer = pressButton(CmdProceed);
      break;
    }
    case rqm::KeyEsc:
      answer = pressButton(CmdReturn);
      break;
    case rqm::KeyAltX:
    case rqm::KeyAltF4:
      answer = handle(CmdExit);
      break;
    case rqm::KeyF1:
      answer = pressButton(CmdHelp);
      break;
    case rqm::KeyF3:
      answer = handle(CmdResume);
      break;
    case rqm::KeyHome:
      answer = pressButton(CmdGoFirst);
      break;
    case rqm::KeyPageUp:
      answer = pressButton(CmdReqBack);
      break;
    case rqm::KeyLeft:
      answer = pressButton(CmdGoPrev);
      break;
    case rqm::KeyRight:
      answer = pressButton(CmdGoNext);
      break;
    // The result of the message is not looked at, so Up and Down never reach the beep.
    case rqm::KeyUp:
      sendMessage(*this, *pageCard, commands::kGoUp);
      return rqm::MsgHandled;
    case rqm::KeyDown:
      sendMessage(*this, *pageCard, commands::kGoDown);
      return rqm::MsgHandled;
    default:
      break;
  }
  if (answer == rqm::MsgNotHandled) errorBeep();
  return rqm::MsgHandled;
}

}  // namespace nuvra
