#include "platform/ascii.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace pc {
namespace {

// The characters on either side of each range, and a code-page letter that
// must never be folded.
TEST(Ascii, CaseFoldsOnlyAsciiLettersAndHexDigitsHaveTheirValues) {
  struct Case {
    uint8_t c;
    uint8_t lower, upper;
    int hex;
  };
  const Case cases[] = {
      {'@', '@', '@', -1},    {'A', 'a', 'A', 10}, {'F', 'f', 'F', 15}, {'G', 'g', 'G', -1},
      {'Z', 'z', 'Z', -1},    {'[', '[', '[', -1}, {'`', '`', '`', -1}, {'a', 'a', 'A', 10},
      {'f', 'f', 'F', 15},    {'g', 'g', 'G', -1}, {'z', 'z', 'Z', -1}, {'{', '{', '{', -1},
      {'/', '/', '/', -1},    {'0', '0', '0', 0},  {'9', '9', '9', 9},  {':', ':', ':', -1},
      {0x85, 0x85, 0x85, -1},  // à in code page 437
  };
  for (const Case& c : cases) {
    EXPECT_EQ(asciiLower(c.c), c.lower) << int{c.c};
    EXPECT_EQ(asciiUpper(c.c), c.upper) << int{c.c};
    EXPECT_EQ(asciiHexValue(c.c), c.hex) << int{c.c};
  }
  EXPECT_TRUE(equalIgnoringAsciiCase("Storia.NVB", "storia.nvb"));
  EXPECT_FALSE(equalIgnoringAsciiCase("storia", "storie"));
  EXPECT_FALSE(equalIgnoringAsciiCase("libro", "libro "));
}

}  // namespace
}  // namespace pc
