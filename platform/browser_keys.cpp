#include "platform/browser_keys.h"

#include <string>
#include <utility>

#include "platform/ascii.h"
#include "platform/bios_key_words.h"
#include "platform/bios_keyboard.h"
#include "platform/cp437.h"

namespace pc {
namespace {

// The browser's names of the keys that have a BIOS word of their own.
constexpr std::pair<std::string_view, NamedKey> kNamedKeys[] = {
    {"Escape", NamedKey::Escape},     {"Backspace", NamedKey::Backspace},
    {"Tab", NamedKey::Tab},           {"Enter", NamedKey::Enter},
    {" ", NamedKey::Space},           {"Insert", NamedKey::Insert},
    {"Delete", NamedKey::Delete},     {"Home", NamedKey::Home},
    {"End", NamedKey::End},           {"PageUp", NamedKey::PageUp},
    {"PageDown", NamedKey::PageDown}, {"ArrowLeft", NamedKey::Left},
    {"ArrowRight", NamedKey::Right},  {"ArrowUp", NamedKey::Up},
    {"ArrowDown", NamedKey::Down},
};

constexpr int kBrowserFullScreenKey = 11;
constexpr int kDeveloperToolsKey = 12;

// "F1".."F12" as 1..12; 0 for anything else.
int functionKeyNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
  int n = 0;
  for (char c : key.substr(1)) {
    if (!isAsciiDigit(c)) return 0;
    n = n * 10 + (c - '0');
  }
  return n <= 12 ? n : 0;
}

// True when text is one character (one code point of UTF-8).
bool isOneCharacter(std::string_view text) {
  if (text.empty()) return false;
  const auto lead = static_cast<uint8_t>(text[0]);
  const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return text.size() == length;
}

// The letter or digit of a key held with Ctrl or Alt: its own character
// when it is one, else the key's place ("KeyX", "Digit1"), since with Alt
// some systems give another character (Alt+X is "≈" on a Mac).
char letterOrDigitOf(const BrowserKey& k) {
  if (k.key.size() == 1 && isAsciiAlnum(k.key[0])) return k.key[0];
  if (k.code.size() == 4 && k.code.starts_with("Key")) {
    return asciiLower(k.code[3]);
  }
  if (k.code.size() == 6 && k.code.starts_with("Digit")) return k.code[5];
  return '\0';
}

}  // namespace

BrowserKeyAction browserKeyDown(const BrowserKey& k) {
  BrowserKeyAction action;
  if (k.meta) return action;
  const KeyModifiers m{k.shift, k.ctrl, k.alt};
  const bool plain = !k.shift && !k.ctrl && !k.alt;
  if (k.key == "Alt") {
    action.holdBack = true;  // alone it would open the browser's menu
    return action;
  }
  if (const int f = functionKeyNumber(k.key); f != 0) {
    if (f == kBrowserFullScreenKey && plain) return action;
    action.keyWord = functionKeyWord(f, m);
    action.holdBack = f != kDeveloperToolsKey;
    return action;
  }
  for (const auto& [name, named] : kNamedKeys) {
    if (name == k.key) {
      action.keyWord = namedKeyWord(named, m);
      action.holdBack = true;
      return action;
    }
  }
  if (!isOneCharacter(k.key)) return action;  // "Shift", "Dead", "Unidentified"
  // Ctrl and Alt together are AltGr on the layouts that type with it.
  if (k.ctrl != k.alt) {
    const char c = letterOrDigitOf(k);
    if (c != '\0') action.keyWord = characterKeyWord(static_cast<uint8_t>(c), m);
    action.holdBack = k.alt && action.keyWord.has_value();
    return action;
  }
  const std::optional<std::string> typed = utf8ToCp437(k.key, true);
  if (!typed || typed->size() != 1) return action;
  action.keyWord = biosWordForCharacter(static_cast<uint8_t>((*typed)[0]));
  action.holdBack = true;
  return action;
}

uint8_t browserShiftFlags(const BrowserKey& k, bool rightShift) {
  uint8_t flags = 0;
  if (k.shift) flags |= rightShift ? kShiftRight : kShiftLeft;
  if (k.ctrl) flags |= kShiftCtrl;
  if (k.alt) flags |= kShiftAlt;
  return flags;
}

}  // namespace pc
