#include "graphics/draw_state.h"
#include "graphics/image.h"
#include "graphics/text.h"
#include "uibase/mouse_source.h"
#include "uibase/mouse_state.h"

namespace {

Color cursorColor(int16_t entry, Color fallback) {
  return mouseState.colors != nullptr ? mouseState.colors[entry] : fallback;
}

}  // namespace

void eraseDrawnCursor() {
  MouseSourceState& m = mouseState;
  if (!m.drawn) return;
  resetClip();
  solidPattern();
  setRasterOp(RopCopy);
  putImageAtOrigin(m.underCursor);
  m.drawn = false;
  m.drawnRect = Rect{};
}

void drawCursorAt(int16_t x, int16_t y) {
  MouseSourceState& m = mouseState;
  if (m.font == nullptr || m.underCursor == nullptr) return;
  const int16_t ox = static_cast<int16_t>(x - m.hotX);
  const int16_t oy = static_cast<int16_t>(y - m.hotY);
  const Rect r = makeRect(ox, oy, ox + kCursorSize, oy + kCursorSize);
  resetClip();
  getImage(r, m.underCursor);
  solidPattern();
  setRasterOp(RopCopy);
  setFont(m.font);
  moveTo(ox, oy);
  setColor(cursorColor(kSchemeCursorOutline, kFallbackCursorOutline));
  drawChar(static_cast<uint8_t>(m.glyph));
  moveTo(ox, oy);
  setColor(cursorColor(kSchemeCursorInside, kFallbackCursorInside));
  drawChar(static_cast<uint8_t>(m.glyph + 1));
  m.drawn = true;
  intersect(r, drawState.screenRect, m.drawnRect);
}

void setCursorShape(const Font* font, int16_t hotX, int16_t hotY) {
  MouseSourceState& m = mouseState;
  if (!m.present) return;
  hideCursor();
  freeImage(m.underCursor);
  m.underCursor = allocImage(makeRect(kCursorSaveX1, 0, kCursorSaveX2, kCursorSize));
  m.font = font;
  m.glyph = kCursorOutlineGlyph;
  m.hotX = hotX;
  m.hotY = hotY;
  showCursor();
}

void setCursorGlyph(int16_t glyph) {
  if (!mouseState.present) return;
  hideCursor();
  mouseState.glyph = glyph;
  showCursor();
}
