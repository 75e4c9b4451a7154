#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pc {

// A key stroke as a browser's KeyboardEvent tells it.
struct BrowserKey {
  std::string_view key;   // what the key means: "a", "A", "è", "Enter", "ArrowLeft", "F1", "Dead"
  std::string_view code;  // where it is: "KeyA", "Digit1", "ShiftRight"
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

// What a key down means in the page.
struct BrowserKeyAction {
  std::optional<uint16_t> keyWord;  // the BIOS key word for the program, if any
  bool holdBack = false;            // the browser's own meaning of the key is prevented
};

// The BIOS word of a key down, from the BIOS's own table, and whether the
// browser must not act on it too. The page holds back every key the reader
// reads (F1, F3, F5, F10, Tab, Backspace, Alt with a letter, the arrows that
// would scroll, typed characters); the browser keeps F11 (its full screen,
// as F11 is the window's), F12, Ctrl and Cmd shortcuts and lone modifiers.
// Ctrl with a letter still reaches the reader.
BrowserKeyAction browserKeyDown(const BrowserKey& key);

// The BIOS shift flags while the key's modifiers are held; rightShift says
// which Shift it is, which the event itself does not tell.
uint8_t browserShiftFlags(const BrowserKey& key, bool rightShift);

}  // namespace pc
