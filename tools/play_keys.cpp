#include "tools/play_keys.h"

#include <array>
#include <string>

#include "platform/bios_keyboard.h"
#include "platform/bios_keys.h"
#include "platform/sdl_keymap.h"

namespace nuvrabook {
namespace {

// The words the BIOS gives for keys without a character, plain and with
// Shift, Ctrl and Alt held (0: that combination gives nothing).
struct NamedKey {
  std::string_view name;
  uint16_t plain, shift, ctrl, alt;
};

constexpr uint16_t kAltEscape = 0x0100;
constexpr uint16_t kAltBackspace = 0x0E00;
constexpr uint16_t kCtrlBackspace = 0x0E7F;
constexpr uint16_t kCtrlTab = 0x9400, kAltTab = 0xA500;
constexpr uint16_t kAltEnter = 0x1C00;
constexpr uint16_t kSpace = 0x3920;

constexpr std::array<NamedKey, 16> kNamedKeys = {{
    {"enter", pc::kKeyEnter, pc::kKeyEnter, pc::kKeyCtrlEnter, kAltEnter},
    {"esc", pc::kKeyEscape, pc::kKeyEscape, pc::kKeyEscape, kAltEscape},
    {"tab", pc::kKeyTab, pc::kKeyShiftTab, kCtrlTab, kAltTab},
    {"backspace", pc::kKeyBackspace, pc::kKeyBackspace, kCtrlBackspace, kAltBackspace},
    {"del", pc::kKeyDelete, pc::kKeyDelete, 0x9300, 0xA300},
    {"home", pc::kKeyHome, pc::kKeyHome, 0x7700, 0x9700},
    {"end", pc::kKeyEnd, pc::kKeyEnd, 0x7500, 0x9F00},
    {"pgup", pc::kKeyPageUp, pc::kKeyPageUp, 0x8400, 0x9900},
    {"pgdn", pc::kKeyPageDown, pc::kKeyPageDown, 0x7600, 0xA100},
    {"left", pc::kKeyLeft, pc::kKeyLeft, 0x7300, 0x9B00},
    {"right", pc::kKeyRight, pc::kKeyRight, 0x7400, 0x9D00},
    {"up", pc::kKeyUp, pc::kKeyUp, 0x8D00, 0x9800},
    {"down", pc::kKeyDown, pc::kKeyDown, 0x9100, 0xA000},
    {"f11", pc::kKeyF11, 0x8700, 0x8900, 0x8B00},
    {"f12", pc::kKeyF12, 0x8800, 0x8A00, 0x8C00},
    {"space", kSpace, kSpace, kSpace, kSpace},
}};

// F1 to F10 lie one scan code apart in each of the four groups.
constexpr uint16_t kShiftF1 = 0x5400, kCtrlF1 = 0x5E00, kAltF1 = 0x6800;
constexpr int kNumberedFunctionKeys = 10;
// Alt+1 .. Alt+9, Alt+0 follow one another from here.
constexpr uint16_t kAltDigit1 = 0x7800;
// Ctrl with a letter gives the letter's control character.
constexpr uint8_t kCtrlLetterBase = 0x40;

struct Modifiers {
  bool shift = false, ctrl = false, alt = false;
  uint8_t flags() const {
    return static_cast<uint8_t>((shift ? pc::kShiftLeft : 0) | (ctrl ? pc::kShiftCtrl : 0) |
                                (alt ? pc::kShiftAlt : 0));
  }
};

uint16_t pick(const NamedKey& k, const Modifiers& m) {
  if (m.alt) return k.alt;
  if (m.ctrl) return k.ctrl;
  return m.shift ? k.shift : k.plain;
}

std::optional<uint16_t> functionKey(std::string_view name, const Modifiers& m) {
  if (name.size() < 2 || name[0] != 'f') return std::nullopt;
  int n = 0;
  for (char c : name.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > kNumberedFunctionKeys) return std::nullopt;
  const uint16_t base = m.alt ? kAltF1 : m.ctrl ? kCtrlF1 : m.shift ? kShiftF1 : pc::kKeyF1;
  return static_cast<uint16_t>(base + ((n - 1) << 8));
}

bool isLower(uint8_t c) {
  return c >= 'a' && c <= 'z';
}
bool isUpper(uint8_t c) {
  return c >= 'A' && c <= 'Z';
}

std::optional<uint16_t> characterKey(uint8_t c, const Modifiers& m) {
  const uint8_t scan = static_cast<uint8_t>(pc::biosWordForCharacter(c) >> 8);
  if (m.alt) {
    if (isLower(c) || isUpper(c)) return static_cast<uint16_t>(scan << 8);
    if (c >= '1' && c <= '9') return static_cast<uint16_t>(kAltDigit1 + ((c - '1') << 8));
    if (c == '0') return static_cast<uint16_t>(kAltDigit1 + (9 << 8));
    return std::nullopt;
  }
  if (m.ctrl) {
    if (!isLower(c) && !isUpper(c)) return std::nullopt;
    const uint8_t upper = isLower(c) ? static_cast<uint8_t>(c - 'a' + 'A') : c;
    return static_cast<uint16_t>(scan << 8 | (upper - kCtrlLetterBase));
  }
  if (m.shift && isLower(c)) c = static_cast<uint8_t>(c - 'a' + 'A');
  return pc::biosWordForCharacter(c);
}

}  // namespace

std::optional<KeyStroke> parseKeyStroke(std::string_view keyText) {
  Modifiers m;
  for (;;) {
    if (keyText.starts_with("shift+")) {
      m.shift = true;
      keyText.remove_prefix(6);
    } else if (keyText.starts_with("ctrl+")) {
      m.ctrl = true;
      keyText.remove_prefix(5);
    } else if (keyText.starts_with("alt+")) {
      m.alt = true;
      keyText.remove_prefix(4);
    } else {
      break;
    }
  }
  if (keyText.empty()) return std::nullopt;
  std::optional<uint16_t> word;
  if (keyText.size() == 1) {
    word = characterKey(static_cast<uint8_t>(keyText[0]), m);
  } else if (auto f = functionKey(keyText, m)) {
    word = f;
  } else {
    for (const NamedKey& k : kNamedKeys) {
      if (k.name == keyText) word = pick(k, m);
    }
  }
  if (!word || *word == 0) return std::nullopt;
  return KeyStroke{*word, m.flags()};
}

KeyStroke typedCharacter(uint8_t cp437) {
  return KeyStroke{pc::biosWordForCharacter(cp437), 0};
}

}  // namespace nuvrabook
