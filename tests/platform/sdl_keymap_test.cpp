/*
 * Checks how an SDL key code and modifier mask become a BIOS keyboard word, and which keys must
 * give no word at all. Two tables drive biosKeyWord from both sides, and a last test maps SDL's
 * modifier bits to the BIOS shift flags. The calls take plain values, so no SDL event has to be
 * made.
 */
#include "platform/sdl_keymap.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/bios_keyboard.h"

namespace pc {
namespace {

TEST(SdlKeymap, HostKeysGiveTheBiosWords) {
  struct Case {
    SDL_Keycode key;
    uint16_t mod;
    uint16_t word;
  };
  // The high byte is the scan code and the low byte the character. Ctrl+A is 0x1E01, key 0x1E with
  // character 1, while Alt+A is 0x1E00, the same key with no character.
  const Case cases[] = {
      {SDLK_F1, 0, 0x3B00},
      {SDLK_F10, 0, 0x4400},
      {SDLK_F11, 0, 0x8500},
      {SDLK_F12, 0, 0x8600},
      {SDLK_F1, KMOD_LSHIFT, 0x5400},
      {SDLK_F4, KMOD_LALT, 0x6B00},
      {SDLK_x, KMOD_LALT, 0x2D00},
      {SDLK_a, KMOD_LALT, 0x1E00},
      {SDLK_m, KMOD_LALT | KMOD_LSHIFT, 0x3200},
      {SDLK_a, KMOD_LCTRL, 0x1E01},
      {SDLK_z, KMOD_RCTRL, 0x2C1A},
      {SDLK_TAB, 0, 0x0F09},
      {SDLK_TAB, KMOD_LSHIFT, 0x0F00},
      {SDLK_RETURN, 0, 0x1C0D},
      {SDLK_KP_ENTER, 0, 0x1C0D},
      {SDLK_RETURN, KMOD_LCTRL, 0x1C0A},
      {SDLK_ESCAPE, 0, 0x011B},
      {SDLK_BACKSPACE, 0, 0x0E08},
      {SDLK_UP, 0, 0x4800},
      {SDLK_DOWN, 0, 0x5000},
      {SDLK_LEFT, 0, 0x4B00},
      {SDLK_RIGHT, 0, 0x4D00},
      {SDLK_HOME, 0, 0x4700},
      {SDLK_END, 0, 0x4F00},
      {SDLK_PAGEUP, 0, 0x4900},
      {SDLK_PAGEDOWN, 0, 0x5100},
      {SDLK_DELETE, 0, 0x5300},
      {SDLK_INSERT, 0, 0x5200},
      {SDLK_KP_8, 0, 0x4800},
      {SDLK_1, KMOD_LALT, 0x7800},
  };
  for (const Case& c : cases) {
    const std::optional<uint16_t> word = biosKeyWord(c.key, c.mod);
    // Ends the test before an empty optional is dereferenced below.
    ASSERT_TRUE(word.has_value()) << SDL_GetKeyName(c.key) << " mod " << c.mod;
    EXPECT_EQ(*word, c.word) << SDL_GetKeyName(c.key) << " mod " << c.mod << ": got 0x" << std::hex
                             << *word;
  }
}

// The modifier can decide alone: keypad 8 gives 0x4800 above but nothing with Num Lock, and a
// letter with left Alt gives a word where E with right Alt gives none.
TEST(SdlKeymap, TypedKeysAreLeftToTextInput) {
  struct Case {
    SDL_Keycode key;
    uint16_t mod;
  };
  // Plain and shifted letters, digits with Num Lock, AltGr combinations, lone modifiers.
  const Case cases[] = {
      {SDLK_a, 0},         {SDLK_a, KMOD_LSHIFT},      {SDLK_SPACE, 0}, {SDLK_KP_8, KMOD_NUM},
      {SDLK_e, KMOD_RALT}, {SDLK_LSHIFT, KMOD_LSHIFT}, {SDLK_5, 0}};
  for (const Case& c : cases) {
    EXPECT_FALSE(biosKeyWord(c.key, c.mod).has_value()) << SDL_GetKeyName(c.key);
  }
}

TEST(SdlKeymap, ShiftFlags) {
  EXPECT_EQ(biosShiftFlags(KMOD_RSHIFT), kShiftRight);
  EXPECT_EQ(biosShiftFlags(KMOD_LSHIFT | KMOD_LCTRL), kShiftLeft | kShiftCtrl);
  // Right Alt still raises the Alt flag, although biosKeyWord leaves right Alt with E to text
  // input.
  EXPECT_EQ(biosShiftFlags(KMOD_RALT | KMOD_CAPS), kShiftAlt | kShiftCapsLock);
  EXPECT_EQ(biosShiftFlags(KMOD_NUM | KMOD_SCROLL), kShiftNumLock | kShiftScrollLock);
}

}  // namespace
}  // namespace pc
