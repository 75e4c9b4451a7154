/*
 * Turns the key names and characters of a play script into BIOS key words with their shift flags.
 * parseKeyStroke takes the modifiers off the front, then tries the rest as a single character, a
 * function key and a name from the table, in that order. typedCharacter is the short way for plain
 * text.
 */
#include "tools/play_keys.h"

#include <array>
#include <string>
#include <utility>

#include "platform/ascii.h"
#include "platform/bios_key_words.h"
#include "platform/bios_keyboard.h"

namespace nuvrabook {
namespace {

// The words a play script names keys without a character by.
constexpr std::array<std::pair<std::string_view, pc::NamedKey>, 15> kKeyNames = {{
    {"enter", pc::NamedKey::Enter},
    {"esc", pc::NamedKey::Escape},
    {"tab", pc::NamedKey::Tab},
    {"backspace", pc::NamedKey::Backspace},
    {"space", pc::NamedKey::Space},
    {"ins", pc::NamedKey::Insert},
    {"del", pc::NamedKey::Delete},
    {"home", pc::NamedKey::Home},
    {"end", pc::NamedKey::End},
    {"pgup", pc::NamedKey::PageUp},
    {"pgdn", pc::NamedKey::PageDown},
    {"left", pc::NamedKey::Left},
    {"right", pc::NamedKey::Right},
    {"up", pc::NamedKey::Up},
    {"down", pc::NamedKey::Down},
}};

// A held shift is given as the left one.
uint8_t shiftFlags(const pc::KeyModifiers& m) {
  return static_cast<uint8_t>((m.shift ? pc::kShiftLeft : 0) | (m.ctrl ? pc::kShiftCtrl : 0) |
                              (m.alt ? pc::kShiftAlt : 0));
}

// "f1" .. "f12"; nothing for any other word.
std::optional<uint16_t> functionKey(std::string_view name, const pc::KeyModifiers& m) {
  // At most two digits are let through, so n stays below 100; whether such a key exists is left to
  // functionKeyWord.
  if (name.size() < 2 || name.size() > 3 || name[0] != 'f') return std::nullopt;
  int n = 0;
  for (char c : name.substr(1)) {
    if (!pc::isAsciiDigit(c)) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return pc::functionKeyWord(n, m);
}

}  // namespace

std::optional<KeyStroke> parseKeyStroke(std::string_view keyText) {
  pc::KeyModifiers m;
  // Modifiers may come in any order and a repeated one changes nothing. In "ctrl++" the first plus
  // belongs to the prefix and the second is the key.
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
  // Tested first, so "f" is the letter and not a function key without a number.
  if (keyText.size() == 1) {
    word = pc::characterKeyWord(static_cast<uint8_t>(keyText[0]), m);
  } else if (auto f = functionKey(keyText, m)) {
    word = f;
  } else {
    for (const auto& [name, key] : kKeyNames) {
      if (name == keyText) word = pc::namedKeyWord(key, m);
    }
  }
  // A key word of 0 counts as no key.
  if (!word || *word == 0) return std::nullopt;
  return KeyStroke{*word, shiftFlags(m)};
}

KeyStroke typedCharacter(uint8_t cp437) {
  // No shift flags are set, even for a capital letter.
  return KeyStroke{pc::biosWordForCharacter(cp437), 0};
}

}  // namespace nuvrabook
