/*
 * Checks the two parsers behind play scripts: parseKeyStroke, which turns a key's name into a BIOS
 * key word and shift state, and parsePlayScript, which turns a whole text into numbered steps.
 * Both return an empty optional on bad input; the script parser also fills the caller's error
 * string with the line and the reason.
 */
#include "tools/play_script.h"

#include <gtest/gtest.h>

#include "platform/bios_keyboard.h"

namespace nuvrabook {
namespace {

using nuvrabook::KeyStroke;
using nuvrabook::parseKeyStroke;
using nuvrabook::parsePlayScript;
using nuvrabook::PlayStep;

TEST(PlayKeys, NamesGiveTheBiosWordsAndShiftState) {
  struct Case {
    const char* keyText;
    // The high byte is the scan code and the low byte the character: "a" is 0x1E with 0x61,
    // shift+a keeps 0x1E but gives 0x41, and alt+x has no character, so its low byte is 0.
    uint16_t word;
    uint8_t shift;
  };
  const Case cases[] = {
      {"a", 0x1E61, 0},
      {"shift+a", 0x1E41, pc::kShiftLeft},
      {"ctrl+c", 0x2E03, pc::kShiftCtrl},
      {"alt+x", 0x2D00, pc::kShiftAlt},
      {"alt+1", 0x7800, pc::kShiftAlt},
      {"enter", 0x1C0D, 0},
      {"shift+enter", 0x1C0D, pc::kShiftLeft},
      {"ctrl+enter", 0x1C0A, pc::kShiftCtrl},
      {"esc", 0x011B, 0},
      {"tab", 0x0F09, 0},
      {"shift+tab", 0x0F00, pc::kShiftLeft},
      {"backspace", 0x0E08, 0},
      {"pgup", 0x4900, 0},
      {"pgdn", 0x5100, 0},
      {"home", 0x4700, 0},
      {"up", 0x4800, 0},
      {"down", 0x5000, 0},
      {"left", 0x4B00, 0},
      {"right", 0x4D00, 0},
      {"f1", 0x3B00, 0},
      {"f3", 0x3D00, 0},
      {"f10", 0x4400, 0},
      {"alt+f4", 0x6B00, pc::kShiftAlt},
      {"f12", 0x8600, 0},
      {"\x8a", 0x008A, 0},  // è, which has no key of its own
  };
  for (const Case& c : cases) {
    const std::optional<KeyStroke> k = parseKeyStroke(c.keyText);
    ASSERT_TRUE(k) << c.keyText;
    EXPECT_EQ(k->keyWord, c.word) << c.keyText;
    EXPECT_EQ(k->shift, c.shift) << c.keyText;
  }
  // Refused are a modifier without a key, numbers on either side of f1 to f12, and a known name
  // with letters after it.
  for (const char* bad : {"", "shift+", "f0", "f13", "enterx", "ctrl+1", "alt+%"})
    EXPECT_FALSE(parseKeyStroke(bad)) << bad;
}

TEST(PlayScript, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
  std::string error;
  const auto script = parsePlayScript(
      "# a reading\n\nkey shift+tab\r\ntype Città a\nmove 1 2\nclick 639 479\n"
      "shift+click 10 20\ndblclick 3 4\nwait 1500\nshot out dir/a.png\ndrag 1 2 300 400\n",
      error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->steps.size(), 9u);
  const auto& s = script->steps;
  EXPECT_EQ(s[0].kind, PlayStep::Kind::Keys);
  EXPECT_EQ(s[0].line, 3);
  EXPECT_EQ(s[0].keys.at(0).keyWord, 0x0F00);
  // "Città a": one stroke a character, à as code page 437.
  ASSERT_EQ(s[1].keys.size(), 7u);
  // The à is two bytes in UTF-8 but one stroke, at index 4, which puts the space at 5. The mask
  // leaves the scan code of the à unchecked.
  EXPECT_EQ(s[1].keys[4].keyWord & 0xFF, 0x85);
  EXPECT_EQ(s[1].keys[5].keyWord, 0x3920);
  EXPECT_EQ(s[2].kind, PlayStep::Kind::Move);
  EXPECT_EQ(s[3].kind, PlayStep::Kind::Click);
  EXPECT_EQ(s[3].x, 639);
  EXPECT_FALSE(s[3].shift);
  // The shift belongs to the one click that names it; the plain click before it has none.
  EXPECT_TRUE(s[4].shift);
  EXPECT_EQ(s[5].kind, PlayStep::Kind::DoubleClick);
  EXPECT_EQ(s[6].ms, 1500u);
  // The file name runs to the end of the line, so it may hold spaces.
  EXPECT_EQ(s[7].text, "out dir/a.png");
  EXPECT_EQ(s[8].kind, PlayStep::Kind::Drag);
  EXPECT_EQ(s[8].y, 2);
  EXPECT_EQ(s[8].x2, 300);
  EXPECT_EQ(s[8].y2, 400);
}

TEST(PlayScript, ReportsTheLineOfAFault) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"key enter\nkey nokey\n", "2: no such key: nokey"},
      {"click 640 0\n", "1: the point is off the 640 x 480 screen"},
      {"click 10\n", "1: click needs <x> <y>"},
      {"drag 1 2 3\n", "1: drag needs <x1> <y1> <x2> <y2>"},
      {"drag 1 2 3 480\n", "1: the point is off the 640 x 480 screen"},
      {"wait soon\n", "1: wait needs <ms>"},
      {"type\n", "1: type needs a text"},
      {"type \xe2\x82\xac\n", "1: text that code page 437 cannot write"},
      {"shot\n", "1: shot needs a file name"},
      {"\n\njump 1\n", "3: unknown command jump"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so no message can carry over from the one before.
    std::string error;
    EXPECT_FALSE(parsePlayScript(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace nuvrabook
