#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nuvrabook {

struct Cp437Text {
  std::string text;     // the converted text when badLine is 0
  int32_t badLine = 0;  // 1-based line holding a character with no code-page-437 form
  bool ok() const { return badLine == 0; }
};

// Converts a UTF-8 text member to code page 437, line by line so that a
// failure can name its line. Malformed UTF-8 fails like a character without a
// form. A leading byte-order mark is an encoding mark, not text, and is dropped.
Cp437Text utf8TextToCp437(std::string_view utf8);

}  // namespace nuvrabook
