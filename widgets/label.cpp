/*
 * Draws wrapped text from a chosen first line inside an optional frame. setText installs the text
 * and setTopLine then finds firstShown in it; draw starts there, clipped to textRect.
 */
#include "widgets/label.h"

#include "graphics/clip_saver.h"
#include "graphics/driver_state.h"
#include "graphics/palette.h"
#include "graphics/primitives.h"
#include "views/color_scheme.h"
#include "views/drawing.h"

namespace rqm {

Label::Label(View* parent, vistel::Point origin, vistel::Point size)
    : Control(parent, origin, size),
      TextBlock(nullptr, 0),
      textColor(schemeColor(SchemeLabelText)) {
  firstShown = text;
}

int32_t Label::handle(int32_t message) {
  // Declining the message keeps the focus where it is.
  if (message == MsgTakeFocus) return MsgNotHandled;
  return Control::handle(message);
}

void Label::setText(const char* newText, int16_t copy) {
  TextBlock::setText(newText, copy);
  // Needed after each new text, since firstShown would otherwise still point into the old one.
  setTopLine(0, false);
}

void Label::setTopLine(int16_t line, bool repaint) {
  topLine = line;
  // Line breaks depend on the rectangle, so framed and the margins should be set before this runs.
  firstShown = skipLines(line, textRect());
  if (repaint) redrawText();
}

vistel::Rect Label::textRect() const {
  vistel::Rect r = bounds;
  // With the default margins a framed label loses 6 pixels at each side and 5 at top and bottom.
  if (framed) vistel::inset(r, kLabelFrameWidth, kLabelFrameWidth);
  vistel::inset(r, marginX, marginY);
  return r;
}

void Label::redrawText() {
  redrawArea(this, textRect());
}

void Label::draw() {
  View::draw();
  if (framed) {
    vistel::Rect r = bounds;
    vistel::bevel(r, true, vistel::driver.colors.white, vistel::driver.colors.black);
    vistel::inset(r, 1, 1);
    vistel::bevel(r, false, vistel::driver.colors.white, vistel::driver.colors.black);
  }
  // Lines that do not fit are cut off at the bottom, long words at the right.
  const vistel::Rect area = textRect();
  const vistel::ClipSaver clip(area);
  vistel::setColor(textColor);
  drawBlock(area, firstShown);
}

}  // namespace rqm
