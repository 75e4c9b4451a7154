#pragma once

#include <cstdint>

namespace rqm {
class Shape;
}  // namespace rqm

namespace nuvra {

// Pixel value 16 in a colour code: nothing is painted.
inline constexpr uint8_t Transparent = 16;
// A is pixel value 0, ... P is 15, T is Transparent.
inline constexpr const char* ColorLetters = "ABCDEFGHIJKLMNOPT";
inline constexpr int kColorLetterCount = 17;

// One or two pixel values through a fill pattern, or transparent.
struct ColorCode {
  uint8_t color = 0;                // 0 to 15, or Transparent
  uint8_t backColor = Transparent;  // where the pattern is clear; unused while solid
  uint8_t pattern = 0;              // 0 solid, or 1 to 85
};
static_assert(sizeof(ColorCode) == 3);

ColorCode makeColorCode(uint8_t color);

// Updates a code from its card-file text, read as "%c%d%c": a first letter
// sets the colour, the number the pattern (0 unless 1 to 85, always set), a
// second letter the back colour. Anything not a colour letter leaves its
// field as it is; the letters are upper case only.
void parseColorCode(ColorCode& code, const char* text);

// Equal colour and pattern, and equal back colour when patterned.
bool sameColorCode(const ColorCode& a, const ColorCode& b);
// False when some pixel would be left as it was.
bool paintsEveryPixel(const ColorCode& code);

// Paint with the code: the pattern's set bits in the colour, its clear bits in
// the back colour, either pass skipped when transparent. True when a pass
// painted. Colour and position stay as the painting leaves them; the pattern
// is solid afterwards.
bool fillWith(const ColorCode& code, const rqm::Shape& shape);
bool outlineWith(const ColorCode& code, const rqm::Shape& shape);
// Styled text at the current position. Both passes write the same characters;
// when none paints, the position still moves right by the text's width.
bool textWith(const ColorCode& code, const char* text);

}  // namespace nuvra
