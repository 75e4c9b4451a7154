/*
 * Turns colour code text into a ColorCode and paints shapes and text with it. fillWith,
 * outlineWith and textWith hand their drawing to paintWith, which runs it once for the pattern's
 * set bits and once more for its clear bits. Colour and pattern are shared driver state, set just
 * before each pass. The solid path sets no pattern and so depends on the pattern being solid
 * already, which is why patterned painting ends by restoring it.
 */
#include "support/color_code.h"

#include <cstdint>
#include <limits>

#include "graphics/draw_state.h"
#include "graphics/driver_state.h"
#include "graphics/graphics_port.h"
#include "graphics/text.h"
#include "platform/ascii.h"
#include "support/pattern_table.h"
#include "uibase/shape.h"

namespace nuvra {
namespace {

// Not a colour letter, so a character that was not read leaves its field unchanged.
constexpr char kNoCharacter = ' ';
constexpr int32_t kNoNumber = -1;

// The letter's pixel value, or -1 for any other character.
int letterIndex(char c) {
  // T stands at index 16, the value of Transparent, so the index can be stored as the colour
  // without a special case.
  for (int i = 0; i < kColorLetterCount; ++i) {
    if (ColorLetters[i] == c) return i;
  }
  return -1;
}

bool isScanSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// "%d": blanks, an optional sign, digits. False when there are no digits.
// Values beyond 32 bits saturate; every one of them is out of pattern range.
bool scanNumber(const char*& p, int32_t& out) {
  // Scanning works on a copy, so a failure leaves both p and out untouched.
  const char* q = p;
  while (isScanSpace(*q))
    ++q;
  const bool negative = *q == '-';
  if (*q == '-' || *q == '+') ++q;
  if (!pc::isAsciiDigit(*q)) return false;
  int64_t value = 0;
  for (; pc::isAsciiDigit(*q); ++q) {
    // Growth stops once the value passes 32 bits, which keeps it well inside 64 bits, while the
    // remaining digits are still consumed so that p ends on the character after the number.
    if (value <= std::numeric_limits<int32_t>::max()) value = value * 10 + (*q - '0');
  }
  if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
  out = static_cast<int32_t>(negative ? -value : value);
  p = q;
  return true;
}

// A number beyond the table (only a code built by hand can hold one) paints solid.
const uint8_t* patternBytes(const PatternSet& table, uint8_t number) {
  return table[number < kPatternCount ? number : kSolidPatternNumber].data();
}

// The two passes of painting with a code; beforeSecondPass runs between them.
template <typename Paint, typename BeforeSecondPass>
bool paintWith(const ColorCode& code, Paint paint, BeforeSecondPass beforeSecondPass) {
  // A solid pattern has no clear bits, so one pass is enough and the back colour is ignored.
  if (code.pattern == kSolidPatternNumber && code.color != Transparent) {
    vistel::setColor(code.color);
    paint();
    return true;
  }
  bool painted = false;
  if (code.color != Transparent) {
    if (code.pattern != kSolidPatternNumber)
      vistel::setPattern(patternBytes(PatternTable, code.pattern));
    vistel::setColor(code.color);
    paint();
    painted = true;
  }
  // The inverse pattern covers just the pixels the first pass left out. This pass also runs alone
  // when only the main colour is transparent.
  if (code.backColor != Transparent && code.pattern != kSolidPatternNumber) {
    beforeSecondPass();
    vistel::setPattern(patternBytes(InversePatternTable, code.pattern));
    vistel::setColor(code.backColor);
    paint();
    painted = true;
  }
  vistel::solidPattern();
  return painted;
}

}  // namespace

ColorCode makeColorCode(uint8_t color) {
  return ColorCode{color, Transparent, 0};
}

// "B12C" gives colour 1, pattern 12 and back colour 2. "B" alone sets colour 1 and pattern 0 and
// keeps the old back colour.
void parseColorCode(ColorCode& code, const char* text) {
  char first = kNoCharacter;
  int32_t number = kNoNumber;
  char second = kNoCharacter;
  const char* p = text != nullptr ? text : "";
  // Each conversion runs only when the one before it matched.
  if (*p != '\0') {
    first = *p++;
    // The second letter is looked at only after a number, so in "BC" the C is ignored.
    if (scanNumber(p, number) && *p != '\0') second = *p;
  }

  const int color = letterIndex(first);
  if (color >= 0) code.color = static_cast<uint8_t>(color);
  // Negative, missing and too large numbers all become solid; the range check comes before the
  // cast, which could otherwise wrap a large number into a valid one.
  code.pattern = number > 0 && number < kPatternCount ? static_cast<uint8_t>(number) : 0;
  const int back = letterIndex(second);
  if (back >= 0) code.backColor = static_cast<uint8_t>(back);
}

bool sameColorCode(const ColorCode& a, const ColorCode& b) {
  return a.color == b.color && a.pattern == b.pattern &&
         (a.pattern == kSolidPatternNumber || a.backColor == b.backColor);
}

// "B12T" leaves the pattern's clear pixels alone and gives false; a solid B gives true whatever
// its back colour.
bool paintsEveryPixel(const ColorCode& code) {
  if (code.color == Transparent) return false;
  return code.pattern == kSolidPatternNumber || code.backColor != Transparent;
}

bool fillWith(const ColorCode& code, const rqm::Shape& shape) {
  return paintWith(
      code, [&] { shape.fill(); }, [] {});
}

bool outlineWith(const ColorCode& code, const rqm::Shape& shape) {
  return paintWith(
      code, [&] { shape.outline(); }, [] {});
}

bool textWith(const ColorCode& code, const char* text) {
  if (text == nullptr) text = "";
  // Drawing text moves the current position, so the start is kept to put the second pass exactly
  // over the first.
  const int16_t x = vistel::getX();
  const int16_t y = vistel::getY();
  const bool painted = paintWith(
      code, [&] { vistel::drawStyledText(vistel::driver.port, text); },
      [&] { vistel::moveTo(x, y); });
  // Text that follows on the same line lands in the same place whether or not this text was
  // visible.
  if (!painted)
    vistel::moveTo(static_cast<int16_t>(x + vistel::styledTextWidth(vistel::driver.port, text)), y);
  return painted;
}

}  // namespace nuvra
