#include "content/page_object.h"

#include <climits>
#include <cstdint>

#include "content/card_file.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "platform/ascii.h"
#include "views/drawing.h"

// PageObject's properties as the tokens of its card-file record set them.

namespace nuvra {
namespace {

using namespace card_file;

// One "%d": optional sign and decimal digits. The value is kept in 32 bits
// while it is read and then cut to the 16 bits of a coordinate.
bool readInteger(const char*& p, int16_t& out) {
  const char* q = p;
  bool negative = false;
  if (*q == '+' || *q == '-') negative = *q++ == '-';
  if (!pc::isAsciiDigit(*q)) return false;
  int64_t value = 0;
  while (pc::isAsciiDigit(*q)) {
    if (value < INT32_MAX) value = value * 10 + (*q - '0');
    ++q;
  }
  if (value > INT32_MAX) value = INT32_MAX;
  out = static_cast<int16_t>(static_cast<uint32_t>(negative ? -value : value));
  p = q;
  return true;
}

// "%d,%d": a number that is not there leaves its old value, and once one is
// missing the rest is not read.
void readNumberPair(const char* value, int16_t& first, int16_t& second) {
  if (!readInteger(value, first)) return;
  if (*value != ',') return;
  ++value;
  readInteger(value, second);
}

// A decimal number from the start of the value; nothing readable gives 0.
int16_t readDecimal(const char* value) {
  int16_t n = 0;
  readInteger(value, n);
  return n;
}

ColorCode updatedCode(ColorCode code, const char* value) {
  parseColorCode(code, value);
  return code;
}

const vistel::Font* fontForDigit(char digit) {
  switch (digit) {
    case FontDefault:
      return vistel::driver.defaultFont;
    case FontDosVga:
      return vistel::dosVgaFont();
    case FontSysVga:
      // The reader's second text font: the 28-pixel one, also named "sys vga 14".
      return vistel::sysVga28Font();
    default:
      return nullptr;
  }
}

}  // namespace

int16_t PageObject::parseProperty(const char* token) {
  const char* value = token + 1;
  switch (token[0]) {
    case kNameProperty:
      name.assign(value);
      return 1;
    case kPositionProperty: {
      vistel::Point at = origin;
      readNumberPair(value, at.x, at.y);
      if (at.x != origin.x || at.y != origin.y) moveTo(at);
      return 1;
    }
    case kSizeProperty: {
      vistel::Point newSize = size;
      readNumberPair(value, newSize.x, newSize.y);
      if (newSize.x != size.x || newSize.y != size.y) resize(newSize);
      return 1;
    }
    case kFillProperty:
      setFillCode(updatedCode(getFillCode(), value));
      return 1;
    case kBorderProperty:
      setBorderCode(updatedCode(getBorderCode(), value));
      return 1;
    case kShadowProperty:
      setShadowCode(updatedCode(getShadowCode(), value));
      return 1;
    case kTextColorProperty:
      setTextCode(updatedCode(getTextCode(), value));
      return 1;
    case kHotProperty:
      setHotCode(updatedCode(getHotCode(), value));
      return 1;
    case kHotBackProperty:
      setHotBackCode(updatedCode(getHotBackCode(), value));
      return 1;
    case kStyleProperty:
      if (value[0] >= kFirstStyleLetter && value[0] <= kLastStyleLetter) setStyleLetter(value[0]);
      return 1;
    case kBorderWidthProperty:
      setBorderWidth(readDecimal(value));
      return 1;
    case kShadowSizeProperty:
      setShadowSize(readDecimal(value));
      return 1;
    case kMarginHProperty:
      marginH = readDecimal(value);
      return 1;
    case kMarginVProperty:
      marginV = readDecimal(value);
      return 1;
    case kAlignProperty:
      text.alignment = static_cast<int16_t>(value[0] - '0');
      return 1;
    case kFontProperty:
      if (const vistel::Font* font = fontForDigit(value[0])) text.font = font;
      return 1;
    case kHiddenProperty:
      initiallyHidden = true;
      rqm::hide(this, false);
      return 1;
    default:
      return 0;
  }
}

}  // namespace nuvra
