/*
 * Breaks text into lines that fit a rectangle and draws them aligned, one baseline after another.
 * drawBlock sets the clip and font, then repeats measureLine, which adds up nextWordWidth, and
 * placeLine, which calls drawRange. skipLines walks the text by the same steps without drawing, so
 * the two must break lines alike. Measuring uses the current font, so the block's font has to be
 * selected first.
 */
#include "graphics/text_block.h"

#include <cstring>
#include <new>

#include "graphics/clip_saver.h"
#include "graphics/draw_state.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "graphics/font_saver.h"
#include "graphics/graphics_port.h"
#include "graphics/text.h"

namespace vistel {
namespace {

// Used when there is no text, so that the member is not null and loops can read it directly. It is
// static, so ownsText must be false while it is set.
constexpr char kEmptyText[] = "";
constexpr char kLineFeed = '\n';
constexpr char kSpace = ' ';

}  // namespace

TextBlock::TextBlock(const char* text, int16_t copy) : text(kEmptyText), font(driver.defaultFont) {
  setText(text, copy);
}

TextBlock::~TextBlock() {
  if (ownsText) delete[] text;
}

// If the copy cannot be allocated, the block becomes empty instead of keeping its old text. A text
// kept by pointer must outlive its use here.
void TextBlock::setText(const char* newText, int16_t copy) {
  const char* stored = kEmptyText;
  bool owns = false;
  if (newText != nullptr && copy == 1) {
    // Copied before the old text is freed: the new text may be the block's own.
    const size_t length = std::strlen(newText);
    char* buffer = new (std::nothrow) char[length + 1];
    if (buffer != nullptr) {
      std::memcpy(buffer, newText, length + 1);
      stored = buffer;
      owns = true;
    }
  } else if (newText != nullptr) {
    stored = newText;
    // Setting the block's own copy again keeps it rather than pointing at freed memory.
    if (ownsText && newText == text) owns = true;
  }
  if (ownsText && text != stored) delete[] text;
  text = stored;
  ownsText = owns;
}

// Spaces count with the word after them: in "ab  cd", a call at the first space measures "  cd".
int16_t TextBlock::nextWordWidth(const char** pos) {
  const char* p = *pos;
  const char* e = p;
  while (*e == kSpace)
    ++e;
  while (*e != '\0' && *e != kSpace && *e != kLineFeed)
    ++e;
  *pos = e;
  return styledRangeWidth(driver.port, p, e);
}

// With width 100 and pieces of 40, 45 and 30, the third would make 115, so the result is 85 and
// *pos stays before the third.
int16_t TextBlock::measureLine(const char** pos, int16_t width) {
  const char* p = *pos;
  int total = 0;
  bool broken = false;
  while (*p != '\0' && *p != kLineFeed) {
    const char* q = p;
    const int w = nextWordWidth(&q);
    if (total + w > width) {
      // A first word wider than the line is taken whole; otherwise the position would stay in
      // front of it.
      if (total == 0) {
        total = w;
        p = q;
      }
      broken = true;
      break;
    }
    total += w;
    p = q;
  }
  if (broken && *p == kSpace) {
    // Over every space and back by one: the caller's one-character skip
    // then lands on the next word.
    while (*p == kSpace)
      ++p;
    // For "ab   cd" broken after "ab", *pos ends on the third space. The range drawn then includes
    // two spaces that the returned width leaves out, so they do not affect alignment.
    --p;
  }
  *pos = p;
  return static_cast<int16_t>(total);
}

void TextBlock::drawRange(const char* start, const char* end) {
  drawStyledRange(driver.port, start, end);
}

void TextBlock::placeLine(const char* start, const char* end, const Rect& r, int16_t lineWidth,
                          int16_t baseline) {
  switch (alignment) {
    case AlignLeft:
      moveTo(r.x1, baseline);
      break;
    case AlignCentre:
      moveTo(static_cast<int16_t>(r.x1 + (r.x2 - r.x1 - lineWidth) / 2), baseline);
      break;
    case AlignRight:
      moveTo(static_cast<int16_t>(r.x2 - lineWidth), baseline);
      break;
    default:
      break;  // the lines are not positioned
  }
  drawRange(start, end);
}

void TextBlock::drawBlock(const Rect& r, const char* source) {
  if (font == nullptr) return;
  const ClipSaver clip(r);
  if (!clip.visible()) return;
  FontSaver fontSaver(font);

  const char* s = source != nullptr ? source : text;
  const auto width = static_cast<int16_t>(r.x2 - r.x1);
  const int lineStep = font->height() + font->leading();
  int y = r.y1 + font->ascent();
  // A baseline below r can still have the tops of its letters inside, so lines go on for one more
  // step.
  const int limit = r.y2 + lineStep;
  bool lastWasNewline = true;
  while (*s != '\0' && y < limit) {
    const char* start = s;
    const int16_t lineWidth = measureLine(&s, width);
    placeLine(start, s, r, lineWidth, static_cast<int16_t>(y));
    // Must be read before the next line moves s past the LF.
    lastWasNewline = *s == kLineFeed;
    if (*s == kLineFeed || *s == kSpace) ++s;
    y += lineStep;
  }
  // An empty last line only places the current position (the caret of the text fields).
  if (lastWasNewline) placeLine(s, s, r, 0, static_cast<int16_t>(y));
}

// Only r's width matters. The result points into the text itself, at its NUL when there are fewer
// than count lines.
const char* TextBlock::skipLines(int16_t count, const Rect& r, const char* source) {
  const char* s = source != nullptr ? source : text;
  if (font == nullptr) return s;
  FontSaver fontSaver(font);
  const auto width = static_cast<int16_t>(r.x2 - r.x1);
  for (int16_t line = 0; line < count && *s != '\0'; ++line) {
    measureLine(&s, width);
    if (*s == kLineFeed || *s == kSpace) ++s;
  }
  return s;
}

}  // namespace vistel
