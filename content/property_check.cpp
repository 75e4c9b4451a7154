/*
 * Tells how property tokens, hot-word markup and text sizes of a card will turn out, without
 * changing a property. checkProperty picks a check by the token's first letter; the checks follow
 * the same reading steps as PageObject::parseProperty, so the two must change together. A check
 * stops at its first problem and gives its offset counted from the property letter. markupTags and
 * textFit stand apart from this and look at the text itself.
 */
#include "content/property_check.h"

#include <cstdlib>
#include <cstring>

#include "content/card.h"
#include "content/card_file.h"
#include "content/hyper_text.h"
#include "content/page_object.h"
#include "graphics/font.h"
#include "graphics/font_saver.h"
#include "support/color_code.h"
#include "support/pattern_table.h"

namespace nuvra {
namespace {

using namespace card_file;
using hyper_markup::kTagMark;

constexpr long kSixteenBitMin = INT16_MIN;
constexpr long kSixteenBitMax = INT16_MAX;
constexpr int kDecimalBase = 10;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// One "%d" from p: the verdict for it, and p moved past it.
PropertyVerdict readNumber(const char* token, const char*& p) {
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  // A sign without a digit is no number; the offset points at the sign, not after it.
  if (!isDigit(*p)) return {PropertyProblem::NotANumber, static_cast<uint32_t>(start - token)};
  char* end = nullptr;
  const long value = std::strtol(start, &end, kDecimalBase);
  p = end;
  // For "@70000,5" this reports offset 1; the reader would keep 70000 - 65536 = 4464.
  if (value < kSixteenBitMin || value > kSixteenBitMax)
    return {PropertyProblem::BeyondSixteenBits, static_cast<uint32_t>(start - token)};
  return {};
}

PropertyVerdict checkPair(const char* token) {
  const char* p = token + 1;
  if (PropertyVerdict v = readNumber(token, p); v.problem != PropertyProblem::None) return v;
  // "@12" ends up here with offset 3, the place where the comma was expected.
  if (*p != ',') return {PropertyProblem::OneNumber, static_cast<uint32_t>(p - token)};
  ++p;
  // "@12," is still one number, at offset 4, whereas "@12,x" goes on to readNumber and gives
  // NotANumber.
  if (*p == '\0') return {PropertyProblem::OneNumber, static_cast<uint32_t>(p - token)};
  return readNumber(token, p);
}

bool isColourLetter(char c) {
  // strchr also finds the terminating zero, so the end of the token has to be excluded first.
  return c != '\0' && std::strchr(ColorLetters, c) != nullptr;
}

// Letter, optional pattern number, optional second letter.
PropertyVerdict checkColour(const char* token) {
  const char* p = token + 1;
  if (!isColourLetter(*p)) return {PropertyProblem::NotAColourLetter, 1};
  ++p;
  if (*p == '\0') return {};
  const char* number = p;
  if (*p == '-' || *p == '+' || isDigit(*p)) {
    // strtol moves p past the number. For a lone sign it converts nothing and leaves p there, so
    // the letter check below reports the sign.
    const long pattern = std::strtol(p, const_cast<char**>(&p), kDecimalBase);
    if (pattern < 0 || pattern >= kPatternCount)
      return {PropertyProblem::PatternOutOfRange, static_cast<uint32_t>(number - token)};
  }
  if (*p != '\0' && !isColourLetter(*p))
    return {PropertyProblem::NotAColourLetter, static_cast<uint32_t>(p - token)};
  return {};
}

PropertyVerdict checkDecimal(const char* token) {
  const char* p = token + 1;
  return readNumber(token, p);
}

PropertyVerdict checkGreyed(const char* token) {
  for (const char* p = token + 1; *p != '\0'; ++p) {
    if (std::strchr(kGreyedLetters, *p) == nullptr)
      return {PropertyProblem::NotAGreyedLetter, static_cast<uint32_t>(p - token)};
  }
  return {};
}

}  // namespace

PropertyVerdict checkProperty(const PageObject& holder, const char* token, bool known) {
  if (!known) return {PropertyProblem::Unknown, 0};
  // Needs a token of at least one character. After a lone letter, value is the terminator, which
  // lies outside the style and alignment ranges.
  const char value = token[1];
  switch (token[0]) {
    case kPositionProperty:
    case kSizeProperty:
      return checkPair(token);
    case kFillProperty:
    case kBorderProperty:
    case kShadowProperty:
    case kTextColorProperty:
    case kHotProperty:
    case kHotBackProperty:
      return checkColour(token);
    case kStyleProperty:
      if (value < kFirstStyleLetter || value > kLastStyleLetter)
        return {PropertyProblem::NotAStyleLetter, 1};
      return {};
    case kBorderWidthProperty:
    case kShadowSizeProperty:
    case kMarginHProperty:
    case kMarginVProperty:
      return checkDecimal(token);
    case kAlignProperty:
      if (value < '0' || value > '2') return {PropertyProblem::NotAnAlignment, 1};
      return {};
    case kFontProperty:
      if (value != FontDefault && value != FontDosVga && value != FontSysVga)
        return {PropertyProblem::NotAFont, 1};
      return {};
    case kGreyedProperty:
      // The letters are checked for a Card only; with other holders the value passes unexamined.
      if (dynamic_cast<const Card*>(&holder) != nullptr) return checkGreyed(token);
      return {};
    default:
      return {};
  }
}

std::vector<MarkupTag> markupTags(const char* text) {
  std::vector<MarkupTag> tags;
  if (text == nullptr) return tags;
  for (const char* p = text; *p != '\0';) {
    if (*p != kTagMark) {
      ++p;
      continue;
    }
    // A doubled backslash is skipped as a pair, otherwise its second half would open a tag.
    if (p[1] == kTagMark) {
      p += 2;
      continue;
    }
    MarkupTag tag;
    tag.at = static_cast<uint32_t>(p - text);
    tag.kind = p[1];
    const char* close = std::strchr(p + 1, kTagMark);
    tag.closed = close != nullptr;
    if (close == nullptr) close = p + std::strlen(p);
    // In "ab\k7\c" the tag has at 2, kind k and rest "7". A backslash that ends the text has no
    // kind, and p + 2 would lie past the terminator.
    if (p[1] != '\0' && p + 2 <= close) tag.rest.assign(p + 2, close);
    tags.push_back(tag);
    // Steps over the closing backslash so that it does not open the next tag; an unclosed tag
    // stops at the terminator, which ends the loop.
    p = *close == kTagMark ? close + 1 : close;
  }
  return tags;
}

TextFit textFit(PageObject& object) {
  TextFit fit;
  const vistel::Font* font = object.text.font;
  // With no font or no text both counts stay 0.
  if (font == nullptr || object.text.text == nullptr || object.text.text[0] == '\0') return fit;
  const vistel::Rect r = object.textRect();
  const int16_t width = static_cast<int16_t>(r.x2 - r.x1);
  const vistel::FontSaver saved(font);
  // The steps of laying out a text block, without drawing.
  const char* s = object.text.text;
  while (*s != '\0') {
    object.text.measureLine(&s, width);
    ++fit.laidOut;
    // Drops the one newline or space at which the line broke; a second newline then makes a line
    // of its own.
    if (*s == '\n' || *s == ' ') ++s;
  }
  const int step = font->height() + font->leading();
  // y is a baseline. With r.y1 = 0, r.y2 = 30, ascent 10, descent 3 and step 15, baselines 10 and
  // 25 fit and 40 does not, so shown is 2.
  for (int y = r.y1 + font->ascent(); y + font->descent() <= r.y2; y += step)
    ++fit.shown;
  return fit;
}

}  // namespace nuvra
