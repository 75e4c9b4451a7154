#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/book_archive.h"

namespace nuvrabook {

// One member of a main book file as its directory gives it.
struct DirectoryEntry {
  nuvra::MemberKey key{};
  uint32_t contentStart = 0;  // from the start of the file, past the length field
  uint32_t contentSize = 0;   // without the length field
};

// The members of a main book file, in directory order, or what is wrong with it.
struct BookDirectory {
  std::vector<DirectoryEntry> entries;
  std::string error;  // empty when the directory was read whole
  bool ok() const { return error.empty(); }
};

// Reads the directory of a whole main book file held in memory. Every
// position and length is checked against the bytes there are, so every entry
// of a directory that reads whole names bytes inside the file.
BookDirectory readBookDirectory(std::string_view book);

}  // namespace nuvrabook
