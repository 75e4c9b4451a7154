#pragma once

#include <cstdint>

#include "platform/ascii.h"
#include "widgets/control_keys.h"

namespace rqm {

// The key that makes the menu bar active, beyond the keys of the controls.
// Alt+letter keys have no character and arrive as their scan code times 256.
enum : uint16_t { KeyF10 = 0x4400 };

// The scan codes of the letter keys A to Z on the keyboard the BIOS numbers
// its keys by.
inline constexpr uint8_t kLetterScanCodes[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

// The key code of Alt plus a letter of either case; 0 for anything that is
// not an ASCII letter.
constexpr uint16_t altKeyFor(uint8_t letter) {
  letter = pc::asciiUpper(letter);
  if (!pc::isAsciiUpper(letter)) return 0;
  return static_cast<uint16_t>(kLetterScanCodes[letter - 'A'] << 8);
}

// Letters compared without regard to case (ASCII letters only; the other
// characters must be equal).
constexpr bool sameLetterIgnoringCase(uint16_t key, uint8_t letter) {
  if (key > 0xFF) return false;
  return pc::asciiUpper(static_cast<uint8_t>(key)) == pc::asciiUpper(letter);
}

}  // namespace rqm
