/*
 * Draws and measures text with the current font, moving the current position in driver.draw as it
 * goes. Both the drawing and the measuring walk add up the same glyph advances, so a width equals
 * the distance the position moves for visible text. The styled functions build on the plain ones
 * by drawing the range again for bold and adding a line for underline.
 */
#include "graphics/text.h"

#include <algorithm>

#include "graphics/device_ops.h"
#include "graphics/draw_state.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "graphics/primitives.h"

namespace vistel {
namespace {

// Underlines sit this many rows above the bottom of the descent.
constexpr int16_t kUnderlineRise = 2;

// A null end means up to the NUL. The character is read before the pointer is compared, so the
// byte at end must be readable too.
bool atEnd(const char* p, const char* end) {
  return *p == '\0' || (end != nullptr && p >= end);
}

// Rows are clipped once, since all glyphs share one top row. With ascent 12, height 16, baseline
// 100 and a clip from 90 to 200, top is 88, rows 90 to 103 are drawn and stripRow starts 2 rows
// into the strip.
void drawGlyphs(const Font& f, const char* start, const char* end) {
  const Rect& clip = driver.draw.clipRect;
  const int top = driver.draw.currentY - f.ascent();
  const int firstRow = std::max<int>(top, clip.y1);
  const int lastRow = std::min<int>(top + f.height(), clip.y2) - 1;
  if (firstRow > lastRow) return;
  const uint8_t* stripRow = f.strip() + (firstRow - top) * f.rowBytes();
  const auto rows = static_cast<int16_t>(lastRow - firstRow + 1);
  for (const char* p = start; !atEnd(p, end); ++p) {
    const GlyphEntry e = f.glyphFor(static_cast<uint8_t>(*p));
    // Columns are clipped glyph by glyph, because the blit expects clipped columns. A glyph 8 wide
    // at gx 5 with the clip starting at 8 covers 8 to 12, so its source column moves on by 3.
    const int gx = driver.draw.currentX + e.leftOffset;
    const int left = std::max<int>(gx, clip.x1);
    const int right = std::min<int>(gx + e.width - 1, clip.x2 - 1);
    if (left <= right) {
      driver.ops.glyphBlit(GlyphBlock{.destLeft = static_cast<int16_t>(left),
                                      .destRight = static_cast<int16_t>(right),
                                      .destTop = static_cast<int16_t>(firstRow),
                                      .rows = rows,
                                      .bitmap = stripRow,
                                      .srcColumn = static_cast<int16_t>(e.column + (left - gx)),
                                      .stride = f.rowBytes()});
    }
    // Outside the visibility test, so that a glyph clipped away at the side still takes its space
    // and the following ones stay in place.
    driver.draw.currentX = static_cast<int16_t>(driver.draw.currentX + e.advance);
  }
}

void drawStyled(GraphicsPort& port, const char* start, const char* end) {
  const Font* f = getFont();
  const int16_t x = getX();
  const int16_t y = getY();
  drawTextRange(start, end);
  if (port.style & StyleBold) {
    moveTo(static_cast<int16_t>(x + 1), y);
    drawTextRange(start, end);
  }
  // The line runs from the first x to the pixel before the end position, which includes the extra
  // bold pixel. With baseline 100 and descent 4 it lies on row 102. The end position is set again
  // afterwards, so following text continues there whatever drawLine does to it.
  if ((port.style & StyleUnderline) && f != nullptr) {
    const int16_t endX = getX();
    const int16_t endY = getY();
    const auto lineY = static_cast<int16_t>(y + f->descent() - kUnderlineRise);
    drawLine(x, lineY, static_cast<int16_t>(endX - 1), lineY);
    moveTo(endX, endY);
  }
}

// Counted once for each call, not for each character, just as the second bold pass starts one
// pixel further right.
int16_t boldExtra(const GraphicsPort& port) {
  return (port.style & StyleBold) ? 1 : 0;
}

}  // namespace

void drawTextRange(const char* start, const char* end) {
  const Font* f = getFont();
  if (f == nullptr || start == nullptr) return;
  drawGlyphs(*f, start, end);
}

// Sums advances only, not the glyphs' offsets or bitmap widths, so it measures movement rather
// than inked pixels.
int16_t textRangeWidth(const char* start, const char* end) {
  const Font* f = getFont();
  if (f == nullptr || start == nullptr) return 0;
  int16_t width = 0;
  for (const char* p = start; !atEnd(p, end); ++p) {
    width = static_cast<int16_t>(width + f->glyphFor(static_cast<uint8_t>(*p)).advance);
  }
  return width;
}

void drawText(const char* text) {
  drawTextRange(text, nullptr);
}

// Code 0 becomes an empty string here. Codes above 127 may turn negative as char, but drawGlyphs
// casts them back to uint8_t.
void drawChar(uint8_t code) {
  const char text[2] = {static_cast<char>(code), '\0'};
  drawText(text);
}

int16_t textWidth(const char* text) {
  return textRangeWidth(text, nullptr);
}

// Code 0 is tested first to match drawChar, because glyphFor would be asked for a glyph that is
// not drawn.
int16_t charWidth(uint8_t code) {
  const Font* f = getFont();
  if (code == 0 || f == nullptr) return 0;
  return f->glyphFor(code).advance;
}

void drawStyledText(GraphicsPort& port, const char* text) {
  drawStyled(port, text, nullptr);
}

void drawStyledChar(GraphicsPort& port, uint8_t code) {
  const char text[2] = {static_cast<char>(code), '\0'};
  drawStyled(port, text, nullptr);
}

// Draws the range without ending the text at `end` in place, so that
// read-only texts can be drawn too.
void drawStyledRange(GraphicsPort& port, const char* start, const char* end) {
  drawStyled(port, start, end);
}

int16_t styledTextWidth(const GraphicsPort& port, const char* text) {
  return static_cast<int16_t>(textWidth(text) + boldExtra(port));
}

int16_t styledCharWidth(const GraphicsPort& port, uint8_t code) {
  return static_cast<int16_t>(charWidth(code) + boldExtra(port));
}

int16_t styledRangeWidth(const GraphicsPort& port, const char* start, const char* end) {
  return static_cast<int16_t>(textRangeWidth(start, end) + boldExtra(port));
}

// Only measures, leaving the current position alone. With y 100, ascent 12 and height 16 the box
// spans rows 88 up to, not including, 104; without a font it has no height.
void textBounds(Rect& out, const char* text, int16_t x, int16_t y) {
  const Font* f = getFont();
  const int16_t ascent = f ? f->ascent() : 0;
  const int16_t height = f ? f->height() : 0;
  const auto top = static_cast<int16_t>(y - ascent);
  out = Rect{x, top, static_cast<int16_t>(x + styledTextWidth(driver.port, text)),
             static_cast<int16_t>(top + height)};
}

}  // namespace vistel
