/*
 * Paints the software cursor from two font glyphs over a saved copy of the screen. Drawing saves
 * the background first and erasing puts it back, so every draw at a new place needs an erase
 * before it. The shape and glyph setters change the shared state only between hideCursor and
 * showCursor.
 */
#include "graphics/draw_state.h"
#include "graphics/driver_state.h"
#include "graphics/image.h"
#include "graphics/text.h"
#include "uibase/mouse_source.h"
#include "uibase/mouse_source_state.h"
#include "uibase/ui_base_state.h"

namespace rqm {
namespace {

vistel::Color cursorColor(int16_t entry, vistel::Color fallback) {
  return uiBase.mouse.colors != nullptr ? uiBase.mouse.colors[entry] : fallback;
}

}  // namespace

void eraseDrawnCursor() {
  MouseSourceState& m = uiBase.mouse;
  // A repeated erase must do nothing, or it would paint an outdated background over newer screen
  // contents.
  if (!m.drawn) return;
  vistel::resetClip();
  vistel::solidPattern();
  vistel::setRasterOp(vistel::RopCopy);
  vistel::putImageAtOrigin(m.underCursor.get());
  m.drawn = false;
  m.drawnRect = vistel::Rect{};
}

void drawCursorAt(int16_t x, int16_t y) {
  MouseSourceState& m = uiBase.mouse;
  if (m.font == nullptr || m.underCursor == nullptr) return;
  // The hot spot lands on the pointer: x 100 with hotX 3 puts the cell's left edge at 97.
  const int16_t ox = static_cast<int16_t>(x - m.hotX);
  const int16_t oy = static_cast<int16_t>(y - m.hotY);
  const vistel::Rect r = vistel::makeRect(ox, oy, ox + kCursorSize, oy + kCursorSize);
  vistel::resetClip();
  // Has to precede both glyphs, or the later erase would put cursor pixels back.
  vistel::getImage(r, m.underCursor.get());
  vistel::solidPattern();
  vistel::setRasterOp(vistel::RopCopy);
  vistel::setFont(m.font);
  vistel::moveTo(ox, oy);
  vistel::setColor(cursorColor(kSchemeCursorOutline, kFallbackCursorOutline));
  vistel::drawChar(static_cast<uint8_t>(m.glyph));
  vistel::moveTo(ox, oy);
  vistel::setColor(cursorColor(kSchemeCursorInside, kFallbackCursorInside));
  vistel::drawChar(static_cast<uint8_t>(m.glyph + 1));
  m.drawn = true;
  vistel::intersect(r, vistel::driver.draw.screenRect, m.drawnRect);
}

void setCursorShape(const vistel::Font* font, int16_t hotX, int16_t hotY) {
  MouseSourceState& m = uiBase.mouse;
  if (!m.present) return;
  hideCursor();
  // Freed only after hideCursor, since erasing needs the old save area. If the new allocation
  // gives null, drawCursorAt draws nothing.
  m.underCursor.reset();
  m.underCursor.reset(
      vistel::allocImage(vistel::makeRect(kCursorSaveX1, 0, kCursorSaveX2, kCursorSize)));
  m.font = font;
  m.glyph = kCursorOutlineGlyph;
  m.hotX = hotX;
  m.hotY = hotY;
  showCursor();
}

void setCursorGlyph(int16_t glyph) {
  if (!uiBase.mouse.present) return;
  hideCursor();
  uiBase.mouse.glyph = glyph;
  showCursor();
}

}  // namespace rqm
