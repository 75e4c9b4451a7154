#pragma once

#include <cstdint>
#include <optional>

namespace pc {

// Host key (an SDL keycode and modifier state) to the BIOS key word, scan
// code in the high byte and character in the low byte, as the BIOS's table
// in platform/bios_key_words.h gives it. Printable characters without Ctrl
// or Alt come from text input instead and give nothing here.
std::optional<uint16_t> biosKeyWord(int32_t sdlKeycode, uint16_t sdlModifiers);
// SDL modifiers (and lock states) to the BIOS shift-flags byte.
uint8_t biosShiftFlags(uint16_t sdlModifiers);

}  // namespace pc
