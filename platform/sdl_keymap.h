#pragma once

#include <cstdint>
#include <optional>

namespace pc {

// Host key (an SDL keycode and modifier state) to the BIOS key word, scan
// code in the high byte and character in the low byte. Printable characters
// without Ctrl or Alt come from text input instead and give nothing here.
std::optional<uint16_t> biosKeyWord(int32_t sdlKeycode, uint16_t sdlModifiers);
// SDL modifiers (and lock states) to the BIOS shift-flags byte.
uint8_t biosShiftFlags(uint16_t sdlModifiers);
// A typed character (from SDL text input, already in code page 437) as the
// BIOS word: the key's scan code where there is one, and the character.
uint16_t biosWordForCharacter(uint8_t cp437);

}  // namespace pc
