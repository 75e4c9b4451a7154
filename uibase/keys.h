#pragma once

#include <cstdint>

#include "platform/ascii.h"
#include "platform/bios_keys.h"

namespace rqm {

// The key codes of the window system, from the keyboard source up to the
// reader: Event::code of an EvKey and EventDispatcher::keyCode. A key that
// types a character gives the character, any other its BIOS key word (the
// scan code times 256), as the keyboard source's ASCII mode makes them.
constexpr uint16_t keyCodeOf(uint16_t biosKeyWord) {
  const uint16_t character = biosKeyWord & 0x00FF;
  return character != 0 ? character : biosKeyWord;
}

inline constexpr uint16_t KeyBackspace = keyCodeOf(pc::kKeyBackspace);  // 8
inline constexpr uint16_t KeyTab = keyCodeOf(pc::kKeyTab);              // 9
inline constexpr uint16_t KeyCtrlEnter = keyCodeOf(pc::kKeyCtrlEnter);  // 10, a line feed
inline constexpr uint16_t KeyEnter = keyCodeOf(pc::kKeyEnter);          // 13
inline constexpr uint16_t KeyEsc = keyCodeOf(pc::kKeyEscape);           // 27
inline constexpr uint16_t KeySpace = ' ';
inline constexpr uint16_t KeyShiftTab = keyCodeOf(pc::kKeyShiftTab);
inline constexpr uint16_t KeyAltX = keyCodeOf(pc::kKeyAltX);
inline constexpr uint16_t KeyF1 = keyCodeOf(pc::kKeyF1);
inline constexpr uint16_t KeyF3 = keyCodeOf(pc::kKeyF3);
inline constexpr uint16_t KeyF10 = keyCodeOf(pc::kKeyF10);  // makes the menu bar active
inline constexpr uint16_t KeyHome = keyCodeOf(pc::kKeyHome);
inline constexpr uint16_t KeyUp = keyCodeOf(pc::kKeyUp);
inline constexpr uint16_t KeyPageUp = keyCodeOf(pc::kKeyPageUp);
inline constexpr uint16_t KeyLeft = keyCodeOf(pc::kKeyLeft);
inline constexpr uint16_t KeyRight = keyCodeOf(pc::kKeyRight);
inline constexpr uint16_t KeyEnd = keyCodeOf(pc::kKeyEnd);
inline constexpr uint16_t KeyDown = keyCodeOf(pc::kKeyDown);
inline constexpr uint16_t KeyPageDown = keyCodeOf(pc::kKeyPageDown);
inline constexpr uint16_t KeyDelete = keyCodeOf(pc::kKeyDelete);
inline constexpr uint16_t KeyAltF4 = keyCodeOf(pc::kKeyAltF4);

// The characters a text field takes, and those the reader's typed answers
// take.
inline constexpr uint16_t KeyFirstCharacter = KeySpace;
inline constexpr uint16_t KeyLastCharacter = 255;
inline constexpr uint16_t KeyLastPrintable = 126;

// The key code of Alt plus a letter of either case (its scan code times 256);
// 0 for anything that is not an ASCII letter.
constexpr uint16_t altKeyFor(uint8_t letter) {
  letter = pc::asciiUpper(letter);
  if (!pc::isAsciiUpper(letter)) return 0;
  return static_cast<uint16_t>(pc::scanCodeOf(letter) << 8);
}

// Letters compared without regard to case (ASCII letters only; the other
// characters must be equal).
constexpr bool sameLetterIgnoringCase(uint16_t key, uint8_t letter) {
  if (key > 0xFF) return false;
  return pc::asciiUpper(static_cast<uint8_t>(key)) == pc::asciiUpper(letter);
}

}  // namespace rqm
