/*
 * Paints a raised or sunken button from the outside in: an optional one-pixel outline, a bevel,
 * the face, then the caption. draw() works on one local rectangle and shrinks it by a pixel after
 * each ring, so the order of the steps fixes the layout. The pressed look drives both the bevel
 * and the caption's shift, and is stored in drawnPressed at the end.
 */
#include "widgets/push_button.h"

#include "graphics/clip_saver.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "graphics/font_saver.h"
#include "graphics/palette.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "views/color_scheme.h"

namespace rqm {

PushButton::PushButton(View* parent, vistel::Point origin, vistel::Point size)
    : Button(parent, origin, size) {
  opaque = true;
}

PushButton::PushButton(View* parent, vistel::Point origin, vistel::Point size, int16_t faceColour,
                       const char* text, int32_t command)
    : Button(parent, origin, size, faceColour, text, command) {
  opaque = true;
}

void PushButton::setFrameStyle(int16_t style) {
  frameStyle = style;
  // The rounded outline leaves its corner pixels unpainted, so what lies behind the button has to
  // show through there.
  opaque = style != FrameRoundedOutline;
}

namespace {

// x2 and y2 lie one past the last pixel. Each line stops short of both corners: with x1 = 10 and
// x2 = 20 the top edge runs from 11 to 18, leaving 10 and 19 alone.
void drawCornerlessOutline(const vistel::Rect& r) {
  const int16_t right = static_cast<int16_t>(r.x2 - 1);
  const int16_t bottom = static_cast<int16_t>(r.y2 - 1);
  vistel::drawLine(static_cast<int16_t>(r.x1 + 1), r.y1, static_cast<int16_t>(r.x2 - 2), r.y1);
  vistel::drawLine(r.x1, static_cast<int16_t>(r.y1 + 1), r.x1, static_cast<int16_t>(r.y2 - 2));
  vistel::drawLine(static_cast<int16_t>(r.x1 + 1), bottom, static_cast<int16_t>(r.x2 - 2), bottom);
  vistel::drawLine(right, static_cast<int16_t>(r.y1 + 1), right, static_cast<int16_t>(r.y2 - 2));
}

}  // namespace

vistel::Point captionOrigin(const vistel::Rect& area, const char* caption, bool pressed) {
  const vistel::Font* font = vistel::getFont();
  const int shift = pressed ? 1 : 0;
  // Half the spare width goes to the left: a caption 24 wide in an area from 10 to 50 starts at 10
  // + 8 = 18, or at 19 when pressed. Adding the ascent turns the top of the text into its
  // baseline.
  return vistel::Point{
      static_cast<int16_t>(area.x1 + (area.width() - vistel::textWidth(caption)) / 2 + shift),
      static_cast<int16_t>(area.y1 + (area.height() - font->height()) / 2 + font->ascent() +
                           shift)};
}

void PushButton::draw() {
  const bool look = value == 1 || pressed;
  vistel::Rect r = bounds;
  if (frameStyle == FrameOutline || frameStyle == FrameRoundedOutline) {
    vistel::setColor(schemeColor(SchemePushButtonOutline));
    if (frameStyle == FrameOutline) {
      vistel::frameRect(r);
    } else {
      drawCornerlessOutline(r);
    }
    vistel::inset(r, 1, 1);
  }
  vistel::bevel(r, look, vistel::driver.colors.white, vistel::driver.colors.black);
  vistel::inset(r, 1, 1);
  vistel::setColor(faceColor);
  vistel::fillRect(r);

  if (caption != nullptr && font != nullptr) {
    // A caption larger than the face is cut off here instead of running over the bevel.
    const vistel::ClipSaver clip(r);
    vistel::FontSaver fontSaver(font);
    const vistel::Point origin = captionOrigin(r, caption, look);
    const int16_t x = origin.x;
    const int16_t y = origin.y;
    if (!enabled) vistel::setPattern(kDisabledCaptionPattern.data());
    vistel::setColor(captionColor);
    if (focused) {
      vistel::Rect box;
      vistel::textBounds(box, caption, x, y);
      // Negative insets grow the box by 3 at the sides and 2 above and below; the next step takes
      // the 2 below back.
      vistel::inset(box, -3, -2);
      box.y2 = static_cast<int16_t>(box.y2 - 2);
      vistel::frameRect(box);
    }
    vistel::moveTo(x, y);
    vistel::drawText(caption);
    // Ends the disabled pattern, which would otherwise carry over into later drawing.
    vistel::solidPattern();
  }
  drawnPressed = look;
}

}  // namespace rqm
