#pragma once

#include <span>
#include <string_view>

namespace nuvrabook {

struct EmbeddedFile {
  std::string_view name;
  std::string_view bytes;
};

// The sources of the starter book, tools/starter/ as the program was built
// with it. "book.*" are the files named after the book; @TITLE@, @BOOK@ and
// @DIR@ in the text files stand for the name as given, the book name and the
// folder.
std::span<const EmbeddedFile> starterFiles();

}  // namespace nuvrabook
