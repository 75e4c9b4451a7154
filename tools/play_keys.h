#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Keys of a play script as the BIOS gives them: "a", "enter", "shift+tab",
// "alt+x", "ctrl+home", "f1" ... "f12".
namespace nuvrabook {

struct KeyStroke {
  uint16_t keyWord = 0;  // scan code << 8 | character
  uint8_t shift = 0;     // BIOS shift flags held with it
};

// The stroke a key description names, or nothing when no key gives it.
// A single character is given in code page 437.
std::optional<KeyStroke> parseKeyStroke(std::string_view keyText);

// A typed character (code page 437) as its key stroke.
KeyStroke typedCharacter(uint8_t cp437);

}  // namespace nuvrabook
