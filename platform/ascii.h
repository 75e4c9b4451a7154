#pragma once

#include <string>
#include <string_view>

namespace pc {

// ASCII letters only: the code page's other letters are never folded, as in
// the "C" locale the program runs in. C is any character or byte type.
template <typename C>
constexpr bool isAsciiUpper(C c) {
  return c >= 'A' && c <= 'Z';
}
template <typename C>
constexpr bool isAsciiLower(C c) {
  return c >= 'a' && c <= 'z';
}
template <typename C>
constexpr bool isAsciiDigit(C c) {
  return c >= '0' && c <= '9';
}
// The value of a hexadecimal digit of either case; -1 for any other character.
template <typename C>
constexpr int asciiHexValue(C c) {
  if (isAsciiDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
template <typename C>
constexpr bool isAsciiAlpha(C c) {
  return isAsciiUpper(c) || isAsciiLower(c);
}
template <typename C>
constexpr bool isAsciiAlnum(C c) {
  return isAsciiAlpha(c) || isAsciiDigit(c);
}
template <typename C>
constexpr C asciiLower(C c) {
  return isAsciiUpper(c) ? static_cast<C>(c - 'A' + 'a') : c;
}
template <typename C>
constexpr C asciiUpper(C c) {
  return isAsciiLower(c) ? static_cast<C>(c - 'a' + 'A') : c;
}

// The text with its ASCII letters in lower case.
inline std::string asciiLowered(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = asciiLower(c);
  return out;
}

// Equal but for the case of ASCII letters.
constexpr bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace pc
