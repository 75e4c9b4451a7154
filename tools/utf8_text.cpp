/*
 * Brings text bytes to code page 437 and words the reason when that fails. textToCp437 settles
 * whether the bytes stay as they are or go through convertUtf8, which stops at the first character
 * it cannot place and records its position. describeFailure turns that record into a message.
 * Detection, conversion and message all rest on decodeAt, whose zero length means malformed input.
 */
#include "tools/utf8_text.h"

#include <cstdio>
#include <optional>

#include "platform/cp437.h"
#include "tools/nuvrabook_constants.h"

namespace nuvrabook {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

// One well-formed UTF-8 sequence at text[at]: its code point and length.
// Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
struct Decoded {
  char32_t codePoint = 0;
  size_t length = 0;  // 0: not UTF-8
};

// Needs at < text.size(). The lead byte gives the length and the top bits, and each further byte
// adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
Decoded decodeAt(std::string_view text, size_t at) {
  const auto lead = static_cast<uint8_t>(text[at]);
  if (lead < 0x80) return {lead, 1};
  size_t length = 0;
  char32_t cp = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1Fu, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0Fu, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07u, smallest = 0x10000;
  } else {
    return {};
  }
  // A sequence cut off by the end of the text is refused before its absent bytes are read.
  if (at + length > text.size()) return {};
  for (size_t k = 1; k < length; ++k) {
    const auto c = static_cast<uint8_t>(text[at + k]);
    if ((c & 0xC0) != 0x80) return {};
    cp = cp << 6 | (c & 0x3Fu);
  }
  // A value below the smallest for its length is overlong: C0 80 decodes to 0, under 0x80.
  if (cp < smallest || cp > kLastCodePoint || (cp >= kFirstSurrogate && cp <= kLastSurrogate))
    return {};
  return {cp, length};
}

// Also false for empty and pure ASCII text, which Detect then keeps unconverted.
bool isUtf8WithNonAscii(std::string_view text) {
  bool nonAscii = false;
  for (size_t at = 0; at < text.size();) {
    const Decoded d = decodeAt(text, at);
    if (d.length == 0) return false;
    nonAscii = nonAscii || d.length > 1;
    at += d.length;
  }
  return nonAscii;
}

std::string hexBytes(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<uint8_t>(c));
    out += hex;
  }
  return out;
}

Cp437Text convertUtf8(std::string_view text) {
  Cp437Text result;
  result.fromUtf8 = true;
  int32_t line = 1;
  int32_t column = 1;
  for (size_t at = 0; at < text.size(); ++column) {
    const Decoded d = decodeAt(text, at);
    const std::optional<uint8_t> byte =
        d.length == 0 ? std::nullopt : pc::unicodeToCp437(d.codePoint);
    if (!byte) {
      result.badLine = line;
      result.badColumn = column;
      result.notUtf8 = d.length == 0;
      // The bytes that are not UTF-8: the lead byte and what follows it on the line.
      result.badCharacter =
          d.length == 0 ? hexBytes(text.substr(at, 1)) : std::string(text.substr(at, d.length));
      result.text.clear();
      return result;
    }
    result.text.push_back(static_cast<char>(*byte));
    // The loop's ++column then makes the new line's first character column 1.
    if (d.codePoint == '\n') ++line, column = 0;
    at += d.length;
  }
  return result;
}

}  // namespace

Cp437Text textToCp437(std::string_view bytes, TextEncoding encoding) {
  const bool marked = bytes.starts_with(kUtf8ByteOrderMark);
  Cp437Text asItIs;
  asItIs.text = bytes;
  if (encoding == TextEncoding::Cp437) return asItIs;
  if (marked) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  // A marked text skips this test, so under Detect a malformed byte in it is reported by
  // convertUtf8 instead of making the text code page 437.
  if (encoding == TextEncoding::Detect && !marked && !isUtf8WithNonAscii(bytes)) return asItIs;
  return convertUtf8(bytes);
}

// Only for a result whose ok() is false: badCharacter then holds at least the one byte decodeAt
// reads.
std::string describeFailure(const Cp437Text& text) {
  std::string where = std::to_string(text.badLine) + ":" + std::to_string(text.badColumn) + ": ";
  if (text.notUtf8) return where + "the byte " + text.badCharacter + " is not UTF-8";
  char codePoint[16];
  const Decoded d = decodeAt(text.badCharacter, 0);
  std::snprintf(codePoint, sizeof codePoint, "U+%04X", static_cast<unsigned>(d.codePoint));
  return where + "\"" + text.badCharacter + "\" (" + codePoint +
         ") is a character that code page 437 lacks, so the reader cannot show it";
}

}  // namespace nuvrabook
