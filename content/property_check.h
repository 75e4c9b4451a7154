#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nuvra {

class HyperText;
class PageObject;

// What in a property token of a card file the loader reads otherwise than an
// author would expect: the loader ignores these or keeps an old value.
enum class PropertyProblem : uint8_t {
  None,
  Unknown,            // a letter no property has: ignored
  OneNumber,          // @ or D with one number: the other keeps its old value
  NotANumber,         // b, s, h, v or a number of @ and D: read as 0 or kept
  BeyondSixteenBits,  // a number the reader cuts to 16 bits
  NotAColourLetter,   // A, B, S, T, H or K: the colour stays as it was
  PatternOutOfRange,  // a pattern number past 85: the code is solid
  NotAStyleLetter,    // C without a letter A to E: unchanged
  NotAnAlignment,     // J other than 0, 1, 2: the text is not drawn at all
  NotAFont,           // F other than 0, 1, 2: the font stays as it was
  NotAGreyedLetter,   // G with letters other than I, P, N, B, R, H: ignored
};

struct PropertyVerdict {
  PropertyProblem problem = PropertyProblem::None;
  uint32_t at = 0;  // offset in the token of what is wrong
};

// Looks at one token as the holder's parseProperty read it; known is what
// parseProperty answered.
PropertyVerdict checkProperty(const PageObject& holder, const char* token, bool known);

// A tag of hot-word markup: a backslash, the tag's first character and what
// follows it up to the closing backslash.
struct MarkupTag {
  uint32_t at = 0;  // offset of the opening backslash in the text
  char kind = '\0';
  std::string rest;    // after the first character, up to the closing backslash
  bool closed = true;  // false: no closing backslash, the tag runs to the end
};

// The tags of a text in order, doubled backslashes left out, as drawing reads
// them.
std::vector<MarkupTag> markupTags(const char* text);

// How many lines the text takes when laid out in a width, and how many of
// them the object's text rectangle shows whole.
struct TextFit {
  int laidOut = 0;
  int shown = 0;
};
TextFit textFit(PageObject& object);

}  // namespace nuvra
