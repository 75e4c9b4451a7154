#pragma once

#include <cstdint>

#include "graphics/graphics_port.h"
#include "graphics/rect.h"

namespace vistel {

// Text in the current font at the current position, under the pixel rule.
// The current position is on the baseline; each character moves it right by
// its advance. Codes outside the font's range are drawn as its defaultChar.
// With no font selected nothing is drawn and every width is 0.
void drawText(const char* text);
void drawChar(uint8_t code);  // code 0 draws nothing
int16_t textWidth(const char* text);
int16_t charWidth(uint8_t code);  // code 0 gives 0

// The characters from start up to, not including, end (or the NUL before it).
void drawTextRange(const char* start, const char* end);
int16_t textRangeWidth(const char* start, const char* end);

// The same with the port's style: StyleBold draws the text a second time one
// pixel to the right, StyleUnderline draws a line descent - 2 below the
// baseline under it. Bold widths are one pixel more.
void drawStyledText(GraphicsPort& port, const char* text);
void drawStyledChar(GraphicsPort& port, uint8_t code);
void drawStyledRange(GraphicsPort& port, const char* start, const char* end);
int16_t styledTextWidth(const GraphicsPort& port, const char* text);
int16_t styledCharWidth(const GraphicsPort& port, uint8_t code);
int16_t styledRangeWidth(const GraphicsPort& port, const char* start, const char* end);

// The box text drawn with its baseline at (x, y) covers, with driver.port's style.
void textBounds(Rect& out, const char* text, int16_t x, int16_t y);

}  // namespace vistel
