/*
 * Paints a bar button whose caption is a single glyph. The constructor fills in the PushButton's
 * own caption, colour, font and command, and draw works from the outside in: outline, bevel, grey
 * face, then the glyph with its focus box. Patterned drawing is followed by a return to the solid
 * pattern, so that later drawing does not inherit it.
 */
#include "reader/bar_button.h"

#include "graphics/clip_saver.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "graphics/font_saver.h"
#include "graphics/palette.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "views/color_scheme.h"

namespace nuvra {

BarButton::BarButton(View* parent, vistel::Point origin, vistel::Point size,
                     const vistel::Font* glyphFont, uint8_t glyphCode, int32_t command)
    : PushButton(parent, origin, size), glyphText_{static_cast<char>(glyphCode), '\0'} {
  caption = glyphText_;
  captionColor = vistel::driver.colors.blue;
  font = glyphFont;
  onCommand = command;
}

void BarButton::draw() {
  const bool look = value == 1 || pressed;
  vistel::Rect r = bounds;
  vistel::setColor(rqm::schemeColor(rqm::SchemePushButtonOutline));
  vistel::frameRect(r);
  vistel::inset(r, 1, 1);
  vistel::bevel(r, look, vistel::driver.colors.white, vistel::driver.colors.black);
  vistel::inset(r, 1, 1);
  vistel::setColor(vistel::driver.colors.darkGray);
  vistel::fillRect(r);
  // Light grey goes through the pattern over the solid dark fill, which mixes the two shades into
  // the face.
  vistel::setPattern(vistel::GreyPattern.data());
  vistel::setColor(vistel::driver.colors.lightGray);
  vistel::fillRect(r);
  vistel::solidPattern();

  if (font != nullptr) {
    const vistel::ClipSaver clip(r);
    vistel::FontSaver fontSaver(font);
    const vistel::Point origin = rqm::captionOrigin(r, caption, look);
    const int16_t x = origin.x;
    const int16_t y = origin.y;
    if (!enabled) vistel::setPattern(vistel::GreyPattern.data());
    if (focused) {
      vistel::Rect box;
      vistel::textBounds(box, caption, x, y);
      box.x1 = static_cast<int16_t>(box.x1 - 3);
      box.x2 = static_cast<int16_t>(box.x2 + 3);
      box.y1 = static_cast<int16_t>(box.y1 - 2);
      vistel::setColor(rqm::schemeColor(rqm::SchemePushButtonOutline));
      vistel::frameRect(box);
    }
    // The highlight lies one pixel right of and below the glyph and is drawn first, so the glyph
    // covers it where they overlap. A disabled button has none.
    if (enabled) {
      vistel::setColor(look ? vistel::driver.colors.lightCyan : vistel::driver.colors.white);
      vistel::moveTo(static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1));
      vistel::drawText(caption);
    }
    vistel::setColor(captionColor);
    vistel::moveTo(x, y);
    vistel::drawText(caption);
    vistel::solidPattern();
  }
  // Keeps the look just painted, which can come from value as well as from pressed.
  drawnPressed = look;
}

}  // namespace nuvra
