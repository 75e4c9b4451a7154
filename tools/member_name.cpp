/*
 * Translates between host file names and the fixed-width keys of a book's directory, and tells
 * which files of a folder stay out of a book. Both directions check their parts with isNamePart,
 * so a name taken in and a name given back obey the same alphabet. fileNameOfKey yields nothing
 * for a key that is not plain, while printableKey tries it first and otherwise escapes the bytes,
 * so its result is for display and not for paths.
 */
#include "tools/member_name.h"

#include <algorithm>
#include <cstdio>

#include "platform/ascii.h"
#include "tools/nuvrabook_constants.h"

namespace bf = nuvra::book_format;

namespace nuvrabook {
namespace {

// With minLength 0 an empty part passes, since all_of holds for an empty range.
bool isNamePart(std::string_view part, size_t minLength, size_t maxLength) {
  return part.size() >= minLength && part.size() <= maxLength &&
         std::all_of(part.begin(), part.end(), isMemberNameChar);
}

// A key field: the name characters, then only padding spaces.
std::optional<std::string_view> keyField(std::string_view field, size_t minLength) {
  // Without a space, find gives npos and min brings it down to the field's size, leaving no
  // padding. In "in tro  " the name ends at 2 and the padding still holds "tro", so the field is
  // refused.
  const size_t end = std::min(field.find(' '), field.size());
  const std::string_view name = field.substr(0, end);
  const std::string_view padding = field.substr(end);
  if (!isNamePart(name, minLength, field.size())) return std::nullopt;
  if (padding.find_first_not_of(' ') != std::string_view::npos) return std::nullopt;
  return name;
}

}  // namespace

bool isMemberNameChar(char c) {
  return pc::isAsciiAlnum(c) || kNamePunctuation.find(c) != std::string_view::npos;
}

std::optional<MemberName> memberNameOfFile(std::string_view fileName) {
  // The split is at the first dot, so in "a.b.c" the extension is "b.c" and fails, the dot not
  // being a name character.
  const size_t dot = fileName.find('.');
  const std::string_view base = fileName.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : fileName.substr(dot + 1);
  if (!isNamePart(base, 1, bf::kKeyBaseLength)) return std::nullopt;
  // "intro" may lack an extension, but "intro." is refused: both would otherwise give the same
  // parts.
  const size_t minExtension = dot == std::string_view::npos ? 0 : 1;
  if (!isNamePart(extension, minExtension, bf::kKeyExtensionLength)) return std::nullopt;
  return MemberName{std::string(base), std::string(extension)};
}

std::optional<std::string> fileNameOfKey(const nuvra::MemberKey& key) {
  if (key[bf::kKeySize - 1] != '\0') return std::nullopt;
  const std::string_view bytes(key.data(), key.size());
  const auto base = keyField(bytes.substr(0, bf::kKeyBaseLength), 1);
  const auto extension = keyField(bytes.substr(bf::kKeyBaseLength, bf::kKeyExtensionLength), 0);
  if (!base || !extension) return std::nullopt;
  std::string name(*base);
  if (!extension->empty()) name += "." + std::string(*extension);
  return name;
}

std::string printableKey(const nuvra::MemberKey& key) {
  if (const std::optional<std::string> name = fileNameOfKey(key)) return *name;
  std::string out;
  for (const char c : key) {
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped too, so that one in the output always starts an escape.
    if (byte >= 0x20 && byte < 0x7F && c != '\\') {
      out.push_back(c);
    } else {
      // Room for the backslash, the x, two hex digits and the closing NUL.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    }
  }
  return out;
}

bool isTextMember(std::string_view extension) {
  const std::string lower = pc::asciiLowered(extension);
  return std::find(std::begin(kTextExtensions), std::end(kTextExtensions), lower) !=
         std::end(kTextExtensions);
}

namespace {

constexpr std::string_view kBackup = "an editor's backup";

struct LeftOutKind {
  std::string_view extension;
  std::string_view what;
};
constexpr LeftOutKind kLeftOutExtensions[] = {
    {"bak", kBackup}, {"nvb", "a book"}, {"ilr", "a reading record"}};

}  // namespace

std::optional<std::string_view> leftOutBecause(std::string_view fileName) {
  if (fileName.starts_with('.')) return "a hidden file";
  // The size test keeps a lone "#" from counting as both the opening and the closing mark.
  if (fileName.ends_with('~') ||
      (fileName.size() > 1 && fileName.starts_with('#') && fileName.ends_with('#')))
    return kBackup;
  // Here the last dot counts: "readme.txt" is a note, "readme.old.txt" is not. Without a dot,
  // substr takes the whole name.
  const size_t dot = fileName.rfind('.');
  if (pc::asciiLowered(fileName.substr(0, dot)) == "readme") return "a note for the author";
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string extension = pc::asciiLowered(fileName.substr(dot + 1));
  for (const LeftOutKind& kind : kLeftOutExtensions)
    if (extension == kind.extension) return kind.what;
  return std::nullopt;
}

}  // namespace nuvrabook
