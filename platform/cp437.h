#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The Unicode code point of a code-page-437 byte (the graphic forms for 1..31 and 127).
char32_t cp437ToUnicode(uint8_t byte);
// The byte for a code point, or nothing when code page 437 has no form for it.
std::optional<uint8_t> unicodeToCp437(char32_t cp);

std::string cp437ToUtf8(std::string_view cp437);
// The same for a text of lines: tab, LF and CR stay the line structure, not
// the graphic forms those bytes also have.
std::string cp437TextToUtf8(std::string_view cp437);
// The same with every control code (and 7Fh) kept as itself: a message for a
// terminal, or a text as message catalogues write it.
std::string cp437MessageToUtf8(std::string_view cp437);
// Converts UTF-8; characters with no form are dropped, or make it fail when strict.
std::optional<std::string> utf8ToCp437(std::string_view utf8, bool strict);

// A host file or directory name (UTF-8 bytes as a rule) as the interface shows
// it: each character in code page 437, and '?' for one the code page lacks,
// for a byte that is not UTF-8 and for a control code.
std::string hostNameToCp437(std::string_view hostName);

}  // namespace pc
