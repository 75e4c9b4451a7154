#pragma once

#include <cstdint>
#include <optional>

namespace pc {

// The modifier keys held with a key, as far as the BIOS tells its words apart.
struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The keys without a character of their own that every host names in its own
// way (an SDL keycode, a browser's key name, a play script's word).
enum class NamedKey : uint8_t {
  Escape,
  Backspace,
  Tab,
  Enter,
  Space,
  Insert,
  Delete,
  Home,
  End,
  PageUp,
  PageDown,
  Left,
  Right,
  Up,
  Down,
};

// The BIOS key word (scan code << 8 | character) of a named key with its
// modifiers; nothing where the BIOS gives none (Alt+Space, say, is Space).
// Alt counts before Ctrl, Ctrl before Shift.
std::optional<uint16_t> namedKeyWord(NamedKey key, KeyModifiers modifiers);

// F1 to F12 (number 1..12) with their modifiers; nothing for other numbers.
std::optional<uint16_t> functionKeyWord(int number, KeyModifiers modifiers);

// A character key (code page 437) pressed with its modifiers: with Alt a
// letter gives its scan code alone and a digit the Alt+digit word; with Ctrl
// a letter gives its control character; with Shift a small letter is the
// capital. Nothing for the other Alt and Ctrl combinations.
std::optional<uint16_t> characterKeyWord(uint8_t cp437, KeyModifiers modifiers);

// A typed character (code page 437) as the BIOS word: the key's scan code on
// the US layout where there is one, and the character.
uint16_t biosWordForCharacter(uint8_t cp437);

}  // namespace pc
