#include "reader/bar_button.h"

#include "graphics/clip_saver.h"
#include "graphics/font.h"
#include "graphics/font_saver.h"
#include "graphics/palette.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "views/color_scheme.h"

BarButton::BarButton(View* parent, Point origin, Point size, const Font* glyphFont,
                     uint8_t glyphCode, int32_t command)
    : PushButton(parent, origin, size), glyphText_{static_cast<char>(glyphCode), '\0'} {
  caption = glyphText_;
  captionColor = blue;
  font = glyphFont;
  onCommand = command;
}

void BarButton::draw() {
  const bool look = value == 1 || pressed != 0;
  Rect r = bounds;
  setColor(schemeColor(SchemePushButtonOutline));
  frameRect(r);
  inset(r, 1, 1);
  bevel(r, look, white, black);
  inset(r, 1, 1);
  setColor(darkGray);
  fillRect(r);
  setPattern(GreyPattern.data());
  setColor(lightGray);
  fillRect(r);
  solidPattern();

  if (font != nullptr) {
    const ClipSaver clip(r);
    FontSaver fontSaver(font);
    const Point origin = captionOrigin(r, caption, look);
    const int16_t x = origin.x;
    const int16_t y = origin.y;
    if (enabled == 0) setPattern(GreyPattern.data());
    if (focused != 0) {
      Rect box;
      textBounds(box, caption, x, y);
      box.x1 = static_cast<int16_t>(box.x1 - 3);
      box.x2 = static_cast<int16_t>(box.x2 + 3);
      box.y1 = static_cast<int16_t>(box.y1 - 2);
      setColor(schemeColor(SchemePushButtonOutline));
      frameRect(box);
    }
    if (enabled != 0) {
      setColor(look ? lightCyan : white);
      ::moveTo(static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1));
      drawText(caption);
    }
    setColor(captionColor);
    ::moveTo(x, y);
    drawText(caption);
    solidPattern();
  }
  drawnPressed = look ? 1 : 0;
}
