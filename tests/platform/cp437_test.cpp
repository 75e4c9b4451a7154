/*
 * Converts text between code page 437, Unicode and UTF-8, and checks the console output that
 * relies on it. Characters without a form are handled in three ways: the strict conversion fails,
 * the lenient one drops them, and host names show a question mark.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include "platform/console.h"

namespace pc {
namespace {

TEST(Cp437, EveryByteHasOneCodePointThatMapsBack) {
  for (int b = 0; b < 256; ++b) {
    const auto back = unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(b)));
    ASSERT_TRUE(back.has_value()) << "byte " << b;
    EXPECT_EQ(*back, b) << "byte " << b;
  }
  // The round trip would pass with any one-to-one table, so these fixed pairs pin the actual
  // characters.
  struct Case {
    uint8_t byte;
    char32_t cp;
  };
  const Case cases[] = {{0x01, U'\u263A'}, {0x1F, U'\u25BC'}, {0x7F, U'\u2302'}, {0x82, U'\u00E9'},
                        {0x85, U'\u00E0'}, {0x8A, U'\u00E8'}, {0x8D, U'\u00EC'}, {0x95, U'\u00F2'},
                        {0x97, U'\u00F9'}, {0xC9, U'\u2554'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'},
                        {0xFF, U'\u00A0'}};
  for (const Case& c : cases)
    EXPECT_EQ(cp437ToUnicode(c.byte), c.cp) << int(c.byte);
  EXPECT_EQ(unicodeToCp437(U'\n'), 0x0A) << "control codes stay themselves";
}

TEST(Cp437, Utf8BothWays) {
  EXPECT_EQ(cp437ToUtf8("perch\x82 cos\x8d"), "perch\u00e9 cos\u00ec");
  EXPECT_EQ(utf8ToCp437("citt\u00e0 \u00e8", true), "citt\x85 \x8a");
  // The euro sign and a broken sequence have no code-page-437 form.
  EXPECT_EQ(utf8ToCp437("5\u20ac!\xC3", false), "5!");
  // With true a single character that cannot be converted makes the whole result empty; with false
  // only that character is left out.
  EXPECT_EQ(utf8ToCp437("5\u20ac", true), std::nullopt);
  EXPECT_EQ(utf8ToCp437("\xE2\x82", true), std::nullopt);
}

TEST(Cp437, HostNamesShowEveryCharacterTheyCannotDrawAsAQuestionMark) {
  struct Case {
    const char* host;
    const char* shown;
  };
  // One question mark stands for a whole character, so the three bytes of the euro sign give one.
  // U+263A has a byte, 01h, but that is a control code, so it is replaced too.
  const Case cases[] = {
      {"citt\u00e0 vecchia", "citt\x85 vecchia"},
      {"caf\xe9.nvb", "caf?.nvb"},  // Latin-1, not UTF-8
      {"5\u20ac.nvb", "5?.nvb"},    // no form in the code page
      {"a\x1d\tb\x7f", "a??b?"},    // control codes, drawn as symbols
      {"\u2194\u263a", "??"},       // the symbols' own forms
      {"\xc3", "?"},                // a sequence cut short
  };
  for (const Case& c : cases)
    EXPECT_EQ(hostNameToCp437(c.host), c.shown) << c.host;
}

TEST(Console, WritesUtf8AndKeepsControlCodes) {
  testing::internal::CaptureStdout();
  // Byte 8Ah must come out as UTF-8, while the carriage return and line feed pass unchanged
  // instead of turning into code-page symbols.
  writeStdout("Libro non trovato: \x8a\r\n");
  printStdout("%s %ld\t%d\n", "persa:", 16L, 3);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Libro non trovato: \u00e8\r\npersa: 16\t3\n");
}

}  // namespace
}  // namespace pc
