#include "widgets/push_button.h"

#include "graphics/clip_saver.h"
#include "graphics/font.h"
#include "graphics/font_saver.h"
#include "graphics/palette.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "views/color_scheme.h"

PushButton::PushButton(View* parent, Point origin, Point size) : Button(parent, origin, size) {
  opaque = 1;
}

PushButton::PushButton(View* parent, Point origin, Point size, int16_t faceColour, const char* text,
                       int32_t command)
    : Button(parent, origin, size, faceColour, text, command) {
  opaque = 1;
}

void PushButton::setFrameStyle(int16_t style) {
  frameStyle = style;
  opaque = style != FrameRoundedOutline ? 1 : 0;
}

namespace {

void drawCornerlessOutline(const Rect& r) {
  const int16_t right = static_cast<int16_t>(r.x2 - 1);
  const int16_t bottom = static_cast<int16_t>(r.y2 - 1);
  drawLine(static_cast<int16_t>(r.x1 + 1), r.y1, static_cast<int16_t>(r.x2 - 2), r.y1);
  drawLine(r.x1, static_cast<int16_t>(r.y1 + 1), r.x1, static_cast<int16_t>(r.y2 - 2));
  drawLine(static_cast<int16_t>(r.x1 + 1), bottom, static_cast<int16_t>(r.x2 - 2), bottom);
  drawLine(right, static_cast<int16_t>(r.y1 + 1), right, static_cast<int16_t>(r.y2 - 2));
}

}  // namespace

Point captionOrigin(const Rect& area, const char* caption, bool pressed) {
  const Font* font = getFont();
  const int shift = pressed ? 1 : 0;
  return Point{static_cast<int16_t>(area.x1 + (area.width() - textWidth(caption)) / 2 + shift),
               static_cast<int16_t>(area.y1 + (area.height() - font->height()) / 2 +
                                    font->ascent() + shift)};
}

void PushButton::draw() {
  const bool look = value == 1 || pressed != 0;
  Rect r = bounds;
  if (frameStyle == FrameOutline || frameStyle == FrameRoundedOutline) {
    setColor(schemeColor(SchemePushButtonOutline));
    if (frameStyle == FrameOutline) {
      frameRect(r);
    } else {
      drawCornerlessOutline(r);
    }
    inset(r, 1, 1);
  }
  bevel(r, look, white, black);
  inset(r, 1, 1);
  setColor(faceColor);
  fillRect(r);

  if (caption != nullptr && font != nullptr) {
    const ClipSaver clip(r);
    FontSaver fontSaver(font);
    const Point origin = captionOrigin(r, caption, look);
    const int16_t x = origin.x;
    const int16_t y = origin.y;
    if (enabled == 0) setPattern(kDisabledCaptionPattern.data());
    setColor(captionColor);
    if (focused != 0) {
      Rect box;
      textBounds(box, caption, x, y);
      inset(box, -3, -2);
      box.y2 = static_cast<int16_t>(box.y2 - 2);
      frameRect(box);
    }
    ::moveTo(x, y);
    drawText(caption);
    solidPattern();
  }
  drawnPressed = look ? 1 : 0;
}
