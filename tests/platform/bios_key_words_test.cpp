/*
 * Checks the 16-bit words that the BIOS keyboard service gives for keys: the scan code in the high
 * byte, the character in the low byte. Named keys, function keys and characters have a function
 * each, and all take the same modifiers. A combination without a word gives an empty optional.
 */
#include "platform/bios_key_words.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

constexpr KeyModifiers kPlain{};
constexpr KeyModifiers kShift{true, false, false};
constexpr KeyModifiers kCtrl{false, true, false};
constexpr KeyModifiers kAlt{false, false, true};

TEST(BiosKeyWords, NamedAndFunctionKeysWithEachModifier) {
  struct Case {
    const char* what;
    std::optional<uint16_t> got;
    uint16_t word;
  };
  // Function key codes are not one run: F1 to F10 plain are 3Bh to 44h, but F11 is 85h, and the
  // shifted set starts again at 54h.
  const Case cases[] = {
      {"Tab", namedKeyWord(NamedKey::Tab, kPlain), 0x0F09},
      {"Shift+Tab", namedKeyWord(NamedKey::Tab, kShift), 0x0F00},
      {"Ctrl+Enter", namedKeyWord(NamedKey::Enter, kCtrl), 0x1C0A},
      {"Alt+Esc", namedKeyWord(NamedKey::Escape, kAlt), 0x0100},
      {"Ctrl+Backspace", namedKeyWord(NamedKey::Backspace, kCtrl), 0x0E7F},
      {"Ctrl+Home", namedKeyWord(NamedKey::Home, kCtrl), 0x7700},
      {"Alt+Down", namedKeyWord(NamedKey::Down, kAlt), 0xA000},
      {"Alt+Space", namedKeyWord(NamedKey::Space, kAlt), 0x3920},
      {"F1", functionKeyWord(1, kPlain), 0x3B00},
      {"F10", functionKeyWord(10, kPlain), 0x4400},
      {"Shift+F1", functionKeyWord(1, kShift), 0x5400},
      {"Ctrl+F2", functionKeyWord(2, kCtrl), 0x5F00},
      {"Alt+F4", functionKeyWord(4, kAlt), 0x6B00},
      {"F11", functionKeyWord(11, kPlain), 0x8500},
      {"Alt+F12", functionKeyWord(12, kAlt), 0x8C00},
      // Alt before Ctrl, as the BIOS reads the shift state.
      {"Ctrl+Alt+Tab", namedKeyWord(NamedKey::Tab, KeyModifiers{false, true, true}), 0xA500},
  };
  for (const Case& c : cases) {
    // Stops the test before an empty optional is dereferenced.
    ASSERT_TRUE(c.got.has_value()) << c.what;
    EXPECT_EQ(*c.got, c.word) << c.what << ": got 0x" << std::hex << *c.got;
  }
  EXPECT_FALSE(functionKeyWord(0, kPlain));
  EXPECT_FALSE(functionKeyWord(13, kPlain));
}

TEST(BiosKeyWords, CharacterKeysTypedAndWithCtrlOrAlt) {
  struct Case {
    uint8_t c;
    KeyModifiers m;
    std::optional<uint16_t> word;
  };
  // Shift+'a' and a plain 'A' must give the same word, 1E41h. Ctrl leaves the letter's place in
  // the alphabet in the low byte, so Ctrl+Z ends in 1Ah (26); Alt leaves 0 there.
  const Case cases[] = {
      {'a', kPlain, 0x1E61},     {'a', kShift, 0x1E41},      {'A', kPlain, 0x1E41},
      {' ', kPlain, 0x3920},     {'1', kPlain, 0x0231},      {'!', kPlain, 0x0221},
      {'?', kPlain, 0x353F},     {0x8A, kPlain, 0x008A},  // è has no key of its own
      {'x', kAlt, 0x2D00},       {'M', kAlt, 0x3200},        {'1', kAlt, 0x7800},
      {'0', kAlt, 0x8100},       {'c', kCtrl, 0x2E03},       {'Z', kCtrl, 0x2C1A},
      {'%', kAlt, std::nullopt}, {'1', kCtrl, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(characterKeyWord(c.c, c.m), c.word) << "character " << int(c.c);
  EXPECT_EQ(biosWordForCharacter('a'), 0x1E61);
}

}  // namespace
}  // namespace pc
