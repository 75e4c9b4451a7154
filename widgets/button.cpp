/*
 * Turns the mouse messages of a press into the command the button answers and into its on or off
 * value. MsgMouseDown starts the repeat clock, the held messages follow the pointer in and out and
 * keep the pressed look up to date, and MsgClick changes the value and picks the command. A radio
 * button also switches its siblings off through messages.
 */
#include "widgets/button.h"

#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "platform/machine.h"
#include "views/color_scheme.h"
#include "views/drawing.h"

namespace rqm {
namespace {

int32_t now() {
  return static_cast<int32_t>(pc::machine().clock().ticks());
}

}  // namespace

Button::Button(View* parent, vistel::Point origin, vistel::Point size)
    : Control(parent, origin, size),
      faceColor(schemeColor(SchemeButtonFace)),
      captionColor(schemeColor(SchemeButtonCaption)),
      font(vistel::driver.defaultFont) {}

Button::Button(View* parent, vistel::Point origin, vistel::Point size, int16_t faceColour,
               const char* text, int32_t command)
    : Button(parent, origin, size) {
  faceColor = faceColour;
  caption = text;
  onCommand = command;
}

void Button::setRepeat(int32_t interval, int32_t delay) {
  repeatInterval = interval;
  repeatDelay = delay;
}

void Button::makeRadio() {
  radio = true;
  max = 1;
}

int32_t Button::handle(int32_t message) {
  switch (message) {
    case MsgMouseDown:
      // Due at once, so the first held message already repeats.
      nextRepeat = now();
      return Control::handle(message);
    case MsgHeldInside: {
      int32_t answer = MsgHandled;
      if (repeatCommand != 0 && now() >= nextRepeat) {
        answer = repeatCommand;
        // pressed is still false on the first repeat, so the delay comes once and the interval
        // after it. With delay 10 and interval 3, a press at tick 100 repeats at 100, 110, 113.
        nextRepeat = now() + (pressed ? repeatInterval : repeatDelay);
      }
      pressed = true;
      if (!drawnPressed && value == 0) {
        redraw(this);
        if (radio) {
          // Saved before they are switched off, so that leaving the button can ask the siblings to
          // restore their values.
          sendToSiblings(this, MsgSaveValue);
          sendToSiblings(this, MsgSetOff);
        }
      }
      return answer;
    }
    case MsgHeldOutside:
      pressed = false;
      if (drawnPressed && value == 0) {
        redraw(this);
        if (radio) sendToSiblings(this, MsgRestoreValue);
      }
      return MsgDrag;
    case MsgClick: {
      int32_t answer;
      if (value == 0) {
        setValue(1);  // a plain button (max 0) stays at 0
        answer = onCommand;
      } else if (radio) {
        answer = MsgHandled;
      } else {
        setValue(0);
        answer = offCommand;
      }
      // A radio button just chosen has value 1 by now, so this does not tell the siblings to
      // restore theirs.
      handle(MsgHeldOutside);  // releases the pressed look
      return answer;
    }
    case MsgSetOn:
      if (value == 0) {
        setValue(1);
        redraw(this);
      }
      return MsgHandled;
    case MsgSetOff:
      if (value == 1) {
        setValue(0);
        redraw(this);
      }
      return MsgHandled;
    case MsgIsOn:
      return value == 1 ? MsgHandled : MsgNotHandled;
    default:
      return Control::handle(message);
  }
}

}  // namespace rqm
