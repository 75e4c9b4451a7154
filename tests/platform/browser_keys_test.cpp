/*
 * Turns browser key events into BIOS key words and decides whether the browser's own action is
 * held back. The two answers are independent: a key may give a word and still be left to the
 * browser, or give none and be held. A second test covers the shift flags that go with a key.
 */
#include "platform/browser_keys.h"

#include <gtest/gtest.h>

#include "platform/bios_keyboard.h"

namespace pc {
namespace {

TEST(BrowserKeys, KeysGiveTheBiosWordsAndWhatTheBrowserKeeps) {
  struct Case {
    BrowserKey key;
    std::optional<uint16_t> word;
    bool holdBack;
  };
  // After the key and code come shift, ctrl, alt and a fourth modifier. Alt+X is found by the
  // key's place, since a Mac reports another character for it, while Numpad7 counts as Home
  // because of its key name. Ctrl with Alt gives '@' its plain word, 0340h, not an Alt word.
  // Ctrl+C and F12 reach the program and the browser alike.
  const Case cases[] = {
      // The keys whose browser meaning the reader holds back.
      {{"F1", "F1"}, 0x3B00, true},
      {{"F3", "F3"}, 0x3D00, true},
      {{"F5", "F5"}, 0x3F00, true},
      {{"F10", "F10"}, 0x4400, true},
      {{"Tab", "Tab"}, 0x0F09, true},
      {{"Tab", "Tab", true}, 0x0F00, true},
      {{"Backspace", "Backspace"}, 0x0E08, true},
      {{"x", "KeyX", false, false, true}, 0x2D00, true},
      {{"≈", "KeyX", false, false, true}, 0x2D00, true},  // Alt+X on a Mac
      {{"1", "Digit1", false, false, true}, 0x7800, true},
      {{"F4", "F4", false, false, true}, 0x6B00, true},
      {{"Alt", "AltLeft", false, false, true}, std::nullopt, true},
      {{"Enter", "Enter"}, 0x1C0D, true},
      {{"Enter", "NumpadEnter", false, true}, 0x1C0A, true},
      {{"Escape", "Escape"}, 0x011B, true},
      {{"ArrowLeft", "ArrowLeft"}, 0x4B00, true},
      {{"PageUp", "PageUp"}, 0x4900, true},
      {{"Home", "Numpad7"}, 0x4700, true},
      {{" ", "Space"}, 0x3920, true},
      {{" ", "Space", false, false, true}, 0x3920, true},
      // Typed characters, in code page 437.
      {{"a", "KeyA"}, 0x1E61, true},
      {{"A", "KeyA", true}, 0x1E41, true},
      {{"è", "BracketLeft"}, 0x008A, true},
      {{"@", "Semicolon", false, true, true}, 0x0340, true},    // AltGr on an Italian keyboard
      {{"€", "KeyE", false, true, true}, std::nullopt, false},  // no form in code page 437
      // The browser's own keys.
      {{"F11", "F11"}, std::nullopt, false},
      {{"F11", "F11", true}, 0x8700, true},
      {{"F12", "F12"}, 0x8600, false},
      {{"c", "KeyC", false, true}, 0x2E03, false},
      {{"=", "Equal", false, true}, std::nullopt, false},
      {{"r", "KeyR", false, false, false, true}, std::nullopt, false},
      {{"Shift", "ShiftLeft", true}, std::nullopt, false},
      {{"Dead", "BracketLeft"}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const BrowserKeyAction a = browserKeyDown(c.key);
    EXPECT_EQ(a.keyWord, c.word) << c.key.key << " at " << c.key.code;
    EXPECT_EQ(a.holdBack, c.holdBack) << c.key.key << " at " << c.key.code;
  }
}

TEST(BrowserKeys, ShiftFlags) {
  EXPECT_EQ(browserShiftFlags({"Shift", "ShiftLeft", true}, false), kShiftLeft);
  EXPECT_EQ(browserShiftFlags({"Shift", "ShiftRight", true}, true), kShiftRight);
  EXPECT_EQ(browserShiftFlags({"x", "KeyX", false, true, true}, false), kShiftCtrl | kShiftAlt);
  // The second argument alone sets no flag: without shift in the event the result is 0.
  EXPECT_EQ(browserShiftFlags({"x", "KeyX"}, true), 0);
}

}  // namespace
}  // namespace pc
