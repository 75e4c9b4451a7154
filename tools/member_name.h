#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "support/book_archive.h"

namespace nuvrabook {

// A member's name split into its parts, as written on the host.
struct MemberName {
  std::string base;       // 1 to 8 name characters
  std::string extension;  // 0 to 3 name characters, without the dot
};

// ASCII letters, digits and the few punctuation marks of kNamePunctuation.
bool isMemberNameChar(char c);

// The parts of a host file name that fits a member key whole: a base of 1 to
// 8 name characters, optionally a dot and an extension of 1 to 3. Nothing for
// any other name (the key would cut it or could not hold it).
std::optional<MemberName> memberNameOfFile(std::string_view fileName);

// The host file name a directory key stands for ("intro.crd", or "intro"
// without an extension). Nothing when the key is not a plain name: a base or
// extension holding a character other than a name character, a space inside
// a part, an empty base, or no NUL as its last byte. Such keys come only from
// damaged or hostile books, and must never become paths.
std::optional<std::string> fileNameOfKey(const nuvra::MemberKey& key);

// The key as printable text: the name when it is plain, else every byte
// outside printable ASCII written as \xNN.
std::string printableKey(const nuvra::MemberKey& key);

bool isTextMember(std::string_view extension);

// Files of a book's folder that are not the book's: what one left out is
// ("a hidden file", "an editor's backup", ...), or nothing for a file that
// belongs in the book. A book and its reading record are left out so that a
// folder may hold the book packed from it.
std::optional<std::string_view> leftOutBecause(std::string_view fileName);

}  // namespace nuvrabook
