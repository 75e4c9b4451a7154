/*
 * Scans a printf format once from left to right and lists the arguments it consumes as
 * comma-separated words. Each conversion is taken apart in printf's own order: flags, width,
 * precision, length, conversion letter. The scan gives up at the first conversion it does not
 * accept, while a format without conversions gives an empty list, which is not the same as
 * nothing.
 */
#include "platform/printf_arguments.h"

#include "platform/ascii.h"

namespace pc {
namespace {

constexpr std::string_view kFlags = "-+ #0'";
constexpr std::string_view kLengths = "hlLqjzt";

// The word for a conversion with its length modifier; empty for one printf
// does not have or that must not come from a catalogue.
std::string argumentOf(std::string_view length, char conversion) {
  std::string kind;
  switch (conversion) {
    case 'd':
    case 'i':
      kind = "int";
      break;
    case 'o':
    case 'u':
    case 'x':
    case 'X':
      kind = "unsigned";
      break;
    case 'c':
      // A length modifier on c, s or p, as in "%ls", gives the empty word, so the whole format is
      // rejected.
      return length.empty() ? "char" : "";
    case 's':
      return length.empty() ? "string" : "";
    case 'p':
      return length.empty() ? "pointer" : "";
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
      kind = "double";
      break;
    default:
      return "";
  }
  // The modifier stays as written in front of the kind: "%ld" gives "l int" and "%llu" gives "ll
  // unsigned".
  return std::string(length) + (length.empty() ? "" : " ") + kind;
}

}  // namespace

std::optional<std::string> printfArguments(std::string_view format) {
  std::string arguments;
  auto add = [&arguments](const std::string& word) {
    if (!arguments.empty()) arguments += ',';
    arguments += word;
  };
  size_t i = 0;
  while (i < format.size()) {
    if (format[i++] != '%') continue;
    // Only a bare "%%" is literal text; "%5%" goes on to argumentOf and is rejected.
    if (i < format.size() && format[i] == '%') {
      ++i;
      continue;
    }
    while (i < format.size() && kFlags.find(format[i]) != std::string_view::npos)
      ++i;
    // A width or precision of "*" is an int argument of its own.
    for (int part = 0; part < 2; ++part) {
      // Part 0 is the width, part 1 the precision, present only after a dot. "%-*.3f" adds "int"
      // for the star, skips the 3 and ends as "int,double".
      if (part == 1) {
        if (i >= format.size() || format[i] != '.') break;
        ++i;
      }
      if (i < format.size() && format[i] == '*') {
        add("int");
        ++i;
      } else {
        while (i < format.size() && isAsciiDigit(format[i]))
          ++i;
        if (i < format.size() && format[i] == '$') return std::nullopt;
      }
    }
    const size_t lengthStart = i;
    while (i < format.size() && kLengths.find(format[i]) != std::string_view::npos)
      ++i;
    // The format ended inside a conversion, as in "100%".
    if (i >= format.size()) return std::nullopt;
    const std::string word = argumentOf(format.substr(lengthStart, i - lengthStart), format[i]);
    if (word.empty()) return std::nullopt;
    add(word);
    ++i;
  }
  return arguments;
}

}  // namespace pc
