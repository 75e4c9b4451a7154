#pragma once

#include <array>
#include <cstdint>

namespace pc {

// BIOS key words (scan code << 8 | character) of the keys the program names.
inline constexpr uint16_t kKeyEscape = 0x011B;
inline constexpr uint16_t kKeyBackspace = 0x0E08;
inline constexpr uint16_t kKeyTab = 0x0F09;
inline constexpr uint16_t kKeyShiftTab = 0x0F00;
inline constexpr uint16_t kKeyEnter = 0x1C0D;
inline constexpr uint16_t kKeyCtrlEnter = 0x1C0A;
inline constexpr uint16_t kKeyF1 = 0x3B00;  // F1..F10 follow one scan code apart
inline constexpr uint16_t kKeyF3 = 0x3D00;
inline constexpr uint16_t kKeyF10 = 0x4400;
inline constexpr uint16_t kKeyF11 = 0x8500;
inline constexpr uint16_t kKeyF12 = 0x8600;
inline constexpr uint16_t kKeyHome = 0x4700;
inline constexpr uint16_t kKeyUp = 0x4800;
inline constexpr uint16_t kKeyPageUp = 0x4900;
inline constexpr uint16_t kKeyLeft = 0x4B00;
inline constexpr uint16_t kKeyRight = 0x4D00;
inline constexpr uint16_t kKeyEnd = 0x4F00;
inline constexpr uint16_t kKeyDown = 0x5000;
inline constexpr uint16_t kKeyPageDown = 0x5100;
inline constexpr uint16_t kKeyInsert = 0x5200;
inline constexpr uint16_t kKeyDelete = 0x5300;
inline constexpr uint16_t kKeyAltX = 0x2D00;
inline constexpr uint16_t kKeyAltF4 = 0x6B00;

// Scan codes of the US layout the BIOS numbers its keys by, per ASCII
// character (0: none); shifted characters share their key's code.
inline constexpr std::array<uint8_t, 128> kScanCodeOfAscii = [] {
  std::array<uint8_t, 128> t{};
  const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
  const char* shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
  const uint8_t firstScan[] = {0x02, 0x10, 0x1E, 0x2B};
  for (int r = 0; r < 4; ++r) {
    for (int i = 0; rows[r][i] != '\0'; ++i) {
      t[static_cast<uint8_t>(rows[r][i])] = static_cast<uint8_t>(firstScan[r] + i);
      t[static_cast<uint8_t>(shifted[r][i])] = static_cast<uint8_t>(firstScan[r] + i);
    }
  }
  t[' '] = 0x39;
  return t;
}();

// The scan code of the key that types an ASCII character; 0 for none.
constexpr uint8_t scanCodeOf(uint8_t ascii) {
  return ascii < kScanCodeOfAscii.size() ? kScanCodeOfAscii[ascii] : 0;
}

}  // namespace pc
