#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nuvrabook {

// How the bytes of a text member are taken.
enum class TextEncoding {
  Detect,  // valid UTF-8 with a byte above ASCII is UTF-8, anything else code page 437
  Utf8,
  Cp437,  // kept exactly as they are
};

struct Cp437Text {
  std::string text;          // the text in code page 437 when ok()
  bool fromUtf8 = false;     // it was read as UTF-8 and converted
  int32_t badLine = 0;       // where conversion stopped: 1-based line and
  int32_t badColumn = 0;     // character, counted in characters
  std::string badCharacter;  // the character itself, or the bytes that are not UTF-8
  bool notUtf8 = false;      // badCharacter holds bytes that are not UTF-8, as \xNN
  bool ok() const { return badLine == 0; }
};

// A text member in code page 437. UTF-8 is converted character by character,
// stopping at a character code page 437 lacks or at bytes that are not UTF-8
// (possible only when Utf8 is forced). A leading UTF-8 byte-order mark is an
// encoding mark, not text: it makes Detect take the text as UTF-8 and is
// dropped.
Cp437Text textToCp437(std::string_view bytes, TextEncoding encoding);

// The failure as words: "3:12: "€" (U+20AC) has no form in code page 437".
std::string describeFailure(const Cp437Text& text);

}  // namespace nuvrabook
