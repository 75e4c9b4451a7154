#include "platform/sdl_keymap.h"

#include <SDL.h>

#include <utility>

#include "platform/ascii.h"
#include "platform/bios_key_words.h"
#include "platform/bios_keyboard.h"

namespace pc {
namespace {

// SDL's keys that have a BIOS word of their own.
constexpr std::pair<SDL_Keycode, NamedKey> kNamedKeys[] = {
    {SDLK_ESCAPE, NamedKey::Escape},
    {SDLK_BACKSPACE, NamedKey::Backspace},
    {SDLK_TAB, NamedKey::Tab},
    {SDLK_RETURN, NamedKey::Enter},
    {SDLK_KP_ENTER, NamedKey::Enter},
    {SDLK_HOME, NamedKey::Home},
    {SDLK_UP, NamedKey::Up},
    {SDLK_PAGEUP, NamedKey::PageUp},
    {SDLK_LEFT, NamedKey::Left},
    {SDLK_RIGHT, NamedKey::Right},
    {SDLK_END, NamedKey::End},
    {SDLK_DOWN, NamedKey::Down},
    {SDLK_PAGEDOWN, NamedKey::PageDown},
    {SDLK_INSERT, NamedKey::Insert},
    {SDLK_DELETE, NamedKey::Delete},
};

// The keypad's navigation keys, when Num Lock is off.
constexpr std::pair<SDL_Keycode, SDL_Keycode> kKeypadNavigation[] = {
    {SDLK_KP_7, SDLK_HOME},        {SDLK_KP_8, SDLK_UP},       {SDLK_KP_9, SDLK_PAGEUP},
    {SDLK_KP_4, SDLK_LEFT},        {SDLK_KP_6, SDLK_RIGHT},    {SDLK_KP_1, SDLK_END},
    {SDLK_KP_2, SDLK_DOWN},        {SDLK_KP_3, SDLK_PAGEDOWN}, {SDLK_KP_0, SDLK_INSERT},
    {SDLK_KP_PERIOD, SDLK_DELETE},
};

}  // namespace

std::optional<uint16_t> biosKeyWord(int32_t sdlKeycode, uint16_t sdlModifiers) {
  KeyModifiers m;
  m.shift = sdlModifiers & KMOD_SHIFT;
  m.ctrl = sdlModifiers & KMOD_CTRL;
  // Right Alt is AltGr on the layouts that type with it ('@', '[' on an
  // Italian keyboard): those characters arrive as text.
  m.alt = sdlModifiers & KMOD_LALT;
  SDL_Keycode key = sdlKeycode;
  if (!(sdlModifiers & KMOD_NUM)) {
    for (const auto& [pad, nav] : kKeypadNavigation) {
      if (key == pad) key = nav;
    }
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) return functionKeyWord(key - SDLK_F1 + 1, m);
  for (const auto& [sdl, named] : kNamedKeys) {
    if (sdl == key) return namedKeyWord(named, m);
  }
  // Letters and digits with Ctrl or Alt; anything else is typed and comes as text.
  const bool letter = isAsciiLower(key);
  const bool digit = isAsciiDigit(key);
  if ((letter && (m.alt || m.ctrl)) || (digit && m.alt))
    return characterKeyWord(static_cast<uint8_t>(key), m);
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

}  // namespace pc
