#pragma once

#include <cstdint>

#include "graphics/draw_state.h"
#include "support/color_code.h"

namespace nuvra {

// Bits of PageObject::drawParts: which parts draw paints, in this order.
enum : int16_t {
  DrawBody = 1,
  DrawBorder = 2,
  DrawShadow = 4,
  DrawText = 8,
};

// Initial geometry and text placement of every page object.
inline constexpr int16_t kObjectWidth = 100;
inline constexpr int16_t kObjectHeight = 100;
inline constexpr int16_t kDefaultBorderWidth = 1;
inline constexpr int16_t kDefaultShadowSize = 0;
inline constexpr int16_t kDefaultMarginH = 3;
inline constexpr int16_t kDefaultMarginV = 0;
inline constexpr int16_t kDefaultStyleLetter = 'A';

// Width of each of the two XOR rings of the focus frame, and its pattern.
inline constexpr int16_t kFocusFrameWidth = 2;
inline constexpr vistel::Pattern kFocusFramePattern{0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83};

// The six codes new page objects copy, made once before main runs from the
// NamedColors white, black, black, black and lightBlue as they stand then
// (15, 0, 0, 0, 9) and from Transparent; none has a pattern.
extern const ColorCode defaultFillCode;
extern const ColorCode defaultBorderCode;
extern const ColorCode defaultShadowCode;
extern const ColorCode defaultTextCode;
extern const ColorCode defaultHotCode;
extern const ColorCode transparentCode;

}  // namespace nuvra
