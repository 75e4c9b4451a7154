#include "graphics/draw_state.h"

#include <algorithm>
#include <cstring>

#include "graphics/device_ops.h"

namespace vistel {
namespace {
// resetState draws in the highest colour the device has (white on 16 colours).
constexpr Color kResetColor = 15;
}  // namespace

void setClip(const Rect& r) {
  const Rect& s = drawState.screenRect;
  // Only cut to the screen: a clip with x2 <= x1 stays empty and draws nothing.
  drawState.clipRect =
      Rect{std::max(r.x1, s.x1), std::max(r.y1, s.y1), std::min(r.x2, s.x2), std::min(r.y2, s.y2)};
}

void getClip(Rect& out) {
  out = drawState.clipRect;
}
void resetClip() {
  drawState.clipRect = drawState.screenRect;
}
void getScreenRect(Rect& out) {
  out = drawState.screenRect;
}
int16_t screenWidth() {
  return drawState.screenRect.width();
}
int16_t screenHeight() {
  return drawState.screenRect.height();
}
uint16_t getColorMask() {
  return drawState.colorMask;
}

void resetState() {
  moveTo(0, 0);
  setRasterOp(RopCopy);
  setColor(static_cast<Color>(kResetColor & drawState.colorMask));
  setBackground(0);
  solidPattern();
}

void moveTo(int16_t x, int16_t y) {
  drawState.currentX = x;
  drawState.currentY = y;
}

void moveRel(int16_t dx, int16_t dy) {
  drawState.currentX = static_cast<int16_t>(drawState.currentX + dx);
  drawState.currentY = static_cast<int16_t>(drawState.currentY + dy);
}

int16_t getX() {
  return drawState.currentX;
}
int16_t getY() {
  return drawState.currentY;
}
Point getPos() {
  return Point{drawState.currentX, drawState.currentY};
}

void setColor(Color c) {
  const Color masked = static_cast<Color>(c & drawState.colorMask);
  if (masked == drawState.foreground) return;
  drawState.foreground = masked;
  deviceOps.setReset = masked;
}

Color getColor() {
  return drawState.foreground;
}

void setBackground(Color c) {
  drawState.background = static_cast<Color>(c & drawState.colorMask);
}
Color getBackground() {
  return drawState.background;
}

void setRasterOp(int16_t op) {
  if (op == drawState.rasterOp) return;
  drawState.rasterOp = op;
  deviceOps.functionSelect = op;
}

int16_t getRasterOp() {
  return drawState.rasterOp;
}

void setPattern(const uint8_t* pattern) {
  if (pattern == nullptr) {
    drawState.pattern = SolidPattern;
    drawState.patternIsSolid = true;
    return;
  }
  std::memcpy(drawState.pattern.data(), pattern, drawState.pattern.size());
  drawState.patternIsSolid = drawState.pattern == SolidPattern;
}

void solidPattern() {
  setPattern(nullptr);
}
void getPattern(uint8_t out[8]) {
  std::memcpy(out, drawState.pattern.data(), drawState.pattern.size());
}

void setFont(const Font* font) {
  drawState.currentFont = font;
}
const Font* getFont() {
  return drawState.currentFont;
}

void saveState(DrawStateRecord& out) {
  out.x = drawState.currentX;
  out.y = drawState.currentY;
  out.rasterOp = drawState.rasterOp;
  out.foreground = drawState.foreground;
  out.background = drawState.background;
  out.pattern = drawState.pattern;
  out.font = drawState.currentFont;
}

void restoreState(const DrawStateRecord& in) {
  moveTo(in.x, in.y);
  setRasterOp(in.rasterOp);
  setColor(in.foreground);
  drawState.background = in.background;
  setPattern(in.pattern.data());
  drawState.currentFont = in.font;
}

}  // namespace vistel
