#pragma once

#include "graphics/draw_state.h"

namespace vistel {

// Every primitive changes its pixels by the pixel rule: inside the clip, where
// the pattern bit is 1, the pixel becomes rasterOp(old, colour).
void putPixel(int16_t x, int16_t y);
Color getPixel(int16_t x, int16_t y);  // ignores the clip
void drawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void lineTo(int16_t x, int16_t y);
void lineRel(int16_t dx, int16_t dy);
void drawRect(const Rect& r);
void fillRect(const Rect& r);
void fillRectPattern(const Rect& r, const uint8_t* pattern);
void clearRect(const Rect& r);
void drawEllipse(const Rect& r);
void fillEllipse(const Rect& r);

// Rectangle drawing of the window interface, in the current colour, pattern and clip.
inline void frameRect(const Rect& r) {
  drawRect(r);
}
// Top and left in light, bottom and right in dark; swapped when sunken.
void bevel(const Rect& r, bool sunken, Color light, Color dark);

}  // namespace vistel
