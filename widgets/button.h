#pragma once

#include <cstdint>

#include "views/control.h"

namespace vistel {
struct Font;
}  // namespace vistel

namespace rqm {

// A pressable area that answers commands: a plain button keeps value 0 and
// answers onCommand to every click; a two-state button (max 1) switches
// between onCommand and offCommand; a radio button stays on. It paints
// nothing itself.
class Button : public Control {
 public:
  Button(View* parent, vistel::Point origin, vistel::Point size);
  Button(View* parent, vistel::Point origin, vistel::Point size, int16_t faceColour,
         const char* caption, int32_t command);

  int32_t handle(int32_t message) override;

  void setRepeat(int32_t interval, int32_t delay);
  void makeRadio();
  bool isOn() const { return value == 1; }

  int16_t faceColor;
  const char* caption = nullptr;  // not copied
  int16_t captionColor;
  const vistel::Font* font;
  bool radio = false;
  bool pressed = false;
  bool drawnPressed = false;
  int32_t onCommand = MsgGetCode;
  int32_t offCommand = MsgOffDefault;
  int32_t repeatCommand = 0;  // none
  int32_t repeatInterval = 0;
  int32_t repeatDelay = 0;
  int32_t nextRepeat = 0;
};

}  // namespace rqm
