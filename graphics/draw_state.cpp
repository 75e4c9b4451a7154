/*
 * Keeps the position, colours, raster op, pattern, font and clip in the shared driver.draw, so a
 * change made here reaches the drawing calls that follow. Foreground and raster op are held twice:
 * setColor and setRasterOp also copy them to driver.ops, and return early when driver.draw already
 * has the value. Both copies must therefore change together, or setting the same value again would
 * leave driver.ops stale. saveState and restoreState carry the state, without the clip, across a
 * nested drawing job.
 */
#include "graphics/draw_state.h"

#include <algorithm>
#include <cstring>

#include "graphics/device_ops.h"
#include "graphics/driver_state.h"

namespace vistel {
namespace {
// resetState draws in the highest colour the device has (white on 16 colours).
constexpr Color kResetColor = 15;
}  // namespace

// On a 640 x 480 screen, (-10, 5, 700, 100) becomes (0, 5, 640, 100).
void setClip(const Rect& r) {
  const Rect& s = driver.draw.screenRect;
  // Only cut to the screen: a clip with x2 <= x1 stays empty and draws nothing.
  driver.draw.clipRect =
      Rect{std::max(r.x1, s.x1), std::max(r.y1, s.y1), std::min(r.x2, s.x2), std::min(r.y2, s.y2)};
}

void getClip(Rect& out) {
  out = driver.draw.clipRect;
}
void resetClip() {
  driver.draw.clipRect = driver.draw.screenRect;
}
void getScreenRect(Rect& out) {
  out = driver.draw.screenRect;
}
int16_t screenWidth() {
  return driver.draw.screenRect.width();
}
int16_t screenHeight() {
  return driver.draw.screenRect.height();
}
uint16_t getColorMask() {
  return driver.draw.colorMask;
}

// Goes through the setters so that driver.ops follows driver.draw. A colour mask of 1 turns the
// reset colour 15 into 1.
void resetState() {
  moveTo(0, 0);
  setRasterOp(RopCopy);
  setColor(static_cast<Color>(kResetColor & driver.draw.colorMask));
  setBackground(0);
  solidPattern();
}

void moveTo(int16_t x, int16_t y) {
  driver.draw.currentX = x;
  driver.draw.currentY = y;
}

// The sum is made in int and then narrowed, so a move past 32767 wraps to negative coordinates.
void moveRel(int16_t dx, int16_t dy) {
  driver.draw.currentX = static_cast<int16_t>(driver.draw.currentX + dx);
  driver.draw.currentY = static_cast<int16_t>(driver.draw.currentY + dy);
}

int16_t getX() {
  return driver.draw.currentX;
}
int16_t getY() {
  return driver.draw.currentY;
}
Point getPos() {
  return Point{driver.draw.currentX, driver.draw.currentY};
}

void setColor(Color c) {
  // Masked before the comparison: with mask 15, colour 16 counts as 0.
  const Color masked = static_cast<Color>(c & driver.draw.colorMask);
  if (masked == driver.draw.foreground) return;
  driver.draw.foreground = masked;
  driver.ops.setReset = masked;
}

Color getColor() {
  return driver.draw.foreground;
}

void setBackground(Color c) {
  driver.draw.background = static_cast<Color>(c & driver.draw.colorMask);
}
Color getBackground() {
  return driver.draw.background;
}

void setRasterOp(int16_t op) {
  if (op == driver.draw.rasterOp) return;
  driver.draw.rasterOp = op;
  driver.ops.functionSelect = op;
}

int16_t getRasterOp() {
  return driver.draw.rasterOp;
}

void setPattern(const uint8_t* pattern) {
  if (pattern == nullptr) {
    driver.draw.pattern = SolidPattern;
    driver.draw.patternIsSolid = true;
    return;
  }
  std::memcpy(driver.draw.pattern.data(), pattern, driver.draw.pattern.size());
  // Compared by content, so a caller's own eight 0xFF bytes count as solid too.
  driver.draw.patternIsSolid = driver.draw.pattern == SolidPattern;
}

void solidPattern() {
  setPattern(nullptr);
}
void getPattern(uint8_t out[8]) {
  std::memcpy(out, driver.draw.pattern.data(), driver.draw.pattern.size());
}

void setFont(const Font* font) {
  driver.draw.currentFont = font;
}
const Font* getFont() {
  return driver.draw.currentFont;
}

void saveState(DrawStateRecord& out) {
  out.x = driver.draw.currentX;
  out.y = driver.draw.currentY;
  out.rasterOp = driver.draw.rasterOp;
  out.foreground = driver.draw.foreground;
  out.background = driver.draw.background;
  out.pattern = driver.draw.pattern;
  out.font = driver.draw.currentFont;
}

void restoreState(const DrawStateRecord& in) {
  moveTo(in.x, in.y);
  setRasterOp(in.rasterOp);
  setColor(in.foreground);
  driver.draw.background = in.background;
  // The record has no solid flag; setPattern works it out again from the bytes.
  setPattern(in.pattern.data());
  driver.draw.currentFont = in.font;
}

}  // namespace vistel
