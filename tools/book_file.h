#pragma once

#include <optional>
#include <string>

#include "tools/book_directory.h"
#include "tools/nuvrabook_command.h"

namespace nuvrabook {

// A main book file read whole, with its directory.
struct BookFile {
  std::string bytes;
  BookDirectory directory;

  std::string_view content(const DirectoryEntry& entry) const {
    return std::string_view(bytes).substr(entry.contentStart, entry.contentSize);
  }
};

// Reads the book at path and its directory; reports what is wrong on the
// error stream, under the command's name, and gives nothing.
std::optional<BookFile> readBookFile(const std::string& path, std::string_view command, ToolIo& io);

}  // namespace nuvrabook
