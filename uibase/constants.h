#pragma once

#include <cstdint>

namespace rqm {

// Limits and codes of the window-system base.

inline constexpr int16_t kEventQueueCapacity = 100;

// Keyboard source modes and the masks they apply to a key word's character.
inline constexpr int16_t kKeyboardAscii = 1;
inline constexpr uint16_t kAsciiMask = 0x00FF;
inline constexpr uint16_t kFullKeyMask = 0xFFFF;

// Conditions the handler is registered for: movement and both buttons' changes.
inline constexpr uint16_t kMouseHandlerMask = 0x1F;
// Button bits of buttonsDown's mask.
inline constexpr uint16_t kButtonLeft = 0x01;
inline constexpr uint16_t kButtonRight = 0x02;

inline constexpr int32_t kDefaultDoubleClickTicks = 8;
inline constexpr int16_t kCursorMickeyRatio = 8;
// The cursor's save area: 16 pixels wide at any byte alignment.
inline constexpr int16_t kCursorSize = 16;
inline constexpr int16_t kCursorSaveX1 = 2;
inline constexpr int16_t kCursorSaveX2 = 18;
// Cursor font glyphs: the outline; the inside is the next glyph.
inline constexpr int16_t kCursorOutlineGlyph = 1;
// Colour-scheme entries of the cursor's two parts, and their colours when no
// scheme is there.
inline constexpr int16_t kSchemeCursorInside = 2;
inline constexpr int16_t kSchemeCursorOutline = 3;
inline constexpr int16_t kFallbackCursorInside = 0;
inline constexpr int16_t kFallbackCursorOutline = 15;

// Start-up checks.
inline constexpr int32_t kMinimumFreeMemory = 32000;
inline constexpr uint8_t kMinimumDosMajor = 3;
inline constexpr uint8_t kMinimumDosMinor = 1;
// The vectors compared at exit: 00h..0Fh.
inline constexpr uint8_t kCheckedVectorCount = 16;

}  // namespace rqm
