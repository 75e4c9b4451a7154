#include "platform/bios_key_words.h"

#include <array>

#include "platform/ascii.h"
#include "platform/bios_keys.h"

namespace pc {
namespace {

// The words of a key plain and with each modifier (0: the BIOS gives none).
struct KeyWords {
  uint16_t plain, shift, ctrl, alt;
};

constexpr uint16_t kSpace = 0x3920;

// In the order of NamedKey.
constexpr std::array<KeyWords, 15> kNamedKeyWords = {{
    {kKeyEscape, kKeyEscape, kKeyEscape, 0x0100},
    {kKeyBackspace, kKeyBackspace, 0x0E7F, 0x0E00},
    {kKeyTab, kKeyShiftTab, 0x9400, 0xA500},
    {kKeyEnter, kKeyEnter, kKeyCtrlEnter, 0x1C00},
    {kSpace, kSpace, kSpace, kSpace},
    {kKeyInsert, kKeyInsert, 0x9200, 0xA200},
    {kKeyDelete, kKeyDelete, 0x9300, 0xA300},
    {kKeyHome, kKeyHome, 0x7700, 0x9700},
    {kKeyEnd, kKeyEnd, 0x7500, 0x9F00},
    {kKeyPageUp, kKeyPageUp, 0x8400, 0x9900},
    {kKeyPageDown, kKeyPageDown, 0x7600, 0xA100},
    {kKeyLeft, kKeyLeft, 0x7300, 0x9B00},
    {kKeyRight, kKeyRight, 0x7400, 0x9D00},
    {kKeyUp, kKeyUp, 0x8D00, 0x9800},
    {kKeyDown, kKeyDown, 0x9100, 0xA000},
}};

// F1 to F10 lie one scan code apart in each of the four groups; F11 and F12
// came later and have codes of their own.
constexpr uint16_t kShiftF1 = 0x5400, kCtrlF1 = 0x5E00, kAltF1 = 0x6800;
constexpr int kNumberedFunctionKeys = 10;
constexpr KeyWords kF11 = {kKeyF11, 0x8700, 0x8900, 0x8B00};
constexpr KeyWords kF12 = {kKeyF12, 0x8800, 0x8A00, 0x8C00};
// Alt+1 .. Alt+9, Alt+0 follow one another from here.
constexpr uint16_t kAltDigit1 = 0x7800;
// Ctrl with a letter gives the letter's control character.
constexpr uint8_t kCtrlLetterBase = 0x40;

std::optional<uint16_t> pick(const KeyWords& k, KeyModifiers m) {
  const uint16_t word = m.alt ? k.alt : m.ctrl ? k.ctrl : m.shift ? k.shift : k.plain;
  return word != 0 ? std::optional<uint16_t>(word) : std::nullopt;
}

}  // namespace

std::optional<uint16_t> namedKeyWord(NamedKey key, KeyModifiers modifiers) {
  const auto i = static_cast<size_t>(key);
  if (i >= kNamedKeyWords.size()) return std::nullopt;
  return pick(kNamedKeyWords[i], modifiers);
}

std::optional<uint16_t> functionKeyWord(int number, KeyModifiers m) {
  if (number == 11) return pick(kF11, m);
  if (number == 12) return pick(kF12, m);
  if (number < 1 || number > kNumberedFunctionKeys) return std::nullopt;
  const uint16_t base = m.alt ? kAltF1 : m.ctrl ? kCtrlF1 : m.shift ? kShiftF1 : kKeyF1;
  return static_cast<uint16_t>(base + ((number - 1) << 8));
}

std::optional<uint16_t> characterKeyWord(uint8_t c, KeyModifiers m) {
  const uint8_t scan = static_cast<uint8_t>(biosWordForCharacter(c) >> 8);
  if (m.alt) {
    if (isAsciiAlpha(c)) return static_cast<uint16_t>(scan << 8);
    if (c >= '1' && c <= '9') return static_cast<uint16_t>(kAltDigit1 + ((c - '1') << 8));
    if (c == '0') return static_cast<uint16_t>(kAltDigit1 + (9 << 8));
    return std::nullopt;
  }
  if (m.ctrl) {
    if (!isAsciiLower(c) && !isAsciiUpper(c)) return std::nullopt;
    const uint8_t upper = asciiUpper(c);
    return static_cast<uint16_t>(scan << 8 | (upper - kCtrlLetterBase));
  }
  if (m.shift) c = asciiUpper(c);
  return biosWordForCharacter(c);
}

uint16_t biosWordForCharacter(uint8_t cp437) {
  return static_cast<uint16_t>(scanCodeOf(cp437) << 8 | cp437);
}

}  // namespace pc
