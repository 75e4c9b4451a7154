#include "platform/sdl_keymap.h"

#include <SDL.h>

#include <array>

#include "platform/bios_keyboard.h"
#include "platform/bios_keys.h"

namespace pc {
namespace {

// Scan codes of the US layout the BIOS numbers its keys by, per ASCII
// character (0: none); shifted characters share their key's code.
constexpr std::array<uint8_t, 128> kScanOfAscii = [] {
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

constexpr uint8_t kCtrlLetterBase = 0x40;
constexpr uint16_t kShiftF1 = 0x5400, kCtrlF1 = 0x5E00, kAltF1 = 0x6800;
constexpr uint16_t kAltDigit1 = 0x7800;  // Alt+1..Alt+9, Alt+0 follow
constexpr uint16_t kCtrlBackspace = 0x0E7F;

struct SpecialKey {
  SDL_Keycode key;
  uint16_t plain, shift, ctrl, alt;  // 0: the BIOS gives nothing for it
};

// Keys that give no text, with their words plain and with each modifier.
constexpr SpecialKey kSpecialKeys[] = {
    {SDLK_ESCAPE, kKeyEscape, kKeyEscape, kKeyEscape, 0x0100},
    {SDLK_BACKSPACE, kKeyBackspace, kKeyBackspace, kCtrlBackspace, 0x0E00},
    {SDLK_TAB, kKeyTab, kKeyShiftTab, 0x9400, 0xA500},
    {SDLK_RETURN, kKeyEnter, kKeyEnter, kKeyCtrlEnter, 0x1C00},
    {SDLK_KP_ENTER, kKeyEnter, kKeyEnter, kKeyCtrlEnter, 0x1C00},
    {SDLK_F11, kKeyF11, 0x8700, 0x8900, 0x8B00},
    {SDLK_F12, kKeyF12, 0x8800, 0x8A00, 0x8C00},
    {SDLK_HOME, kKeyHome, kKeyHome, 0x7700, 0x9700},
    {SDLK_UP, kKeyUp, kKeyUp, 0x8D00, 0x9800},
    {SDLK_PAGEUP, kKeyPageUp, kKeyPageUp, 0x8400, 0x9900},
    {SDLK_LEFT, kKeyLeft, kKeyLeft, 0x7300, 0x9B00},
    {SDLK_RIGHT, kKeyRight, kKeyRight, 0x7400, 0x9D00},
    {SDLK_END, kKeyEnd, kKeyEnd, 0x7500, 0x9F00},
    {SDLK_DOWN, kKeyDown, kKeyDown, 0x9100, 0xA000},
    {SDLK_PAGEDOWN, kKeyPageDown, kKeyPageDown, 0x7600, 0xA100},
    {SDLK_INSERT, kKeyInsert, kKeyInsert, 0x9200, 0xA200},
    {SDLK_DELETE, kKeyDelete, kKeyDelete, 0x9300, 0xA300},
};

// The keypad's navigation keys, when Num Lock is off.
constexpr std::pair<SDL_Keycode, SDL_Keycode> kKeypadNavigation[] = {
    {SDLK_KP_7, SDLK_HOME},        {SDLK_KP_8, SDLK_UP},       {SDLK_KP_9, SDLK_PAGEUP},
    {SDLK_KP_4, SDLK_LEFT},        {SDLK_KP_6, SDLK_RIGHT},    {SDLK_KP_1, SDLK_END},
    {SDLK_KP_2, SDLK_DOWN},        {SDLK_KP_3, SDLK_PAGEDOWN}, {SDLK_KP_0, SDLK_INSERT},
    {SDLK_KP_PERIOD, SDLK_DELETE},
};

uint16_t pick(const SpecialKey& k, bool shift, bool ctrl, bool alt) {
  if (alt) return k.alt;
  if (ctrl) return k.ctrl;
  return shift ? k.shift : k.plain;
}

std::optional<uint16_t> functionKey(SDL_Keycode key, bool shift, bool ctrl, bool alt) {
  if (key < SDLK_F1 || key > SDLK_F10) return std::nullopt;
  const uint16_t base = alt ? kAltF1 : ctrl ? kCtrlF1 : shift ? kShiftF1 : kKeyF1;
  return static_cast<uint16_t>(base + ((key - SDLK_F1) << 8));
}

}  // namespace

std::optional<uint16_t> biosKeyWord(int32_t sdlKeycode, uint16_t sdlModifiers) {
  const bool shift = sdlModifiers & KMOD_SHIFT;
  const bool ctrl = sdlModifiers & KMOD_CTRL;
  // Right Alt is AltGr on the layouts that type with it ('@', '[' on an
  // Italian keyboard): those characters arrive as text.
  const bool alt = sdlModifiers & KMOD_LALT;
  SDL_Keycode key = sdlKeycode;
  if (!(sdlModifiers & KMOD_NUM)) {
    for (const auto& [pad, nav] : kKeypadNavigation) {
      if (key == pad) key = nav;
    }
  }
  if (auto f = functionKey(key, shift, ctrl, alt)) return f;
  for (const SpecialKey& k : kSpecialKeys) {
    if (k.key != key) continue;
    const uint16_t word = pick(k, shift, ctrl, alt);
    return word ? std::optional<uint16_t>(word) : std::nullopt;
  }
  if (key >= 'a' && key <= 'z') {
    const uint16_t scan = static_cast<uint16_t>(kScanOfAscii[key] << 8);
    if (alt) return scan;
    if (ctrl) return static_cast<uint16_t>(scan | (key - 'a' + 'A' - kCtrlLetterBase));
    return std::nullopt;  // typed: comes as text
  }
  if (alt && key >= '0' && key <= '9') {
    const int index = key == '0' ? 9 : key - '1';
    return static_cast<uint16_t>(kAltDigit1 + (index << 8));
  }
  return std::nullopt;
}

uint8_t biosShiftFlags(uint16_t sdlModifiers) {
  uint8_t flags = 0;
  if (sdlModifiers & KMOD_RSHIFT) flags |= kShiftRight;
  if (sdlModifiers & KMOD_LSHIFT) flags |= kShiftLeft;
  if (sdlModifiers & KMOD_CTRL) flags |= kShiftCtrl;
  if (sdlModifiers & KMOD_ALT) flags |= kShiftAlt;
  if (sdlModifiers & KMOD_SCROLL) flags |= kShiftScrollLock;
  if (sdlModifiers & KMOD_NUM) flags |= kShiftNumLock;
  if (sdlModifiers & KMOD_CAPS) flags |= kShiftCapsLock;
  return flags;
}

uint16_t biosWordForCharacter(uint8_t cp437) {
  const uint8_t scan = cp437 < kScanOfAscii.size() ? kScanOfAscii[cp437] : 0;
  return static_cast<uint16_t>(scan << 8 | cp437);
}

}  // namespace pc
