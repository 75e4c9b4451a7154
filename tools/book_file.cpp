/*
 * Reads the file under a size cap, then parses the directory from the bytes in memory; the first
 * step that fails ends the call.
 */
#include "tools/book_file.h"

#include "tools/host_files.h"
#include "tools/nuvrabook_constants.h"

namespace nuvrabook {

std::optional<BookFile> readBookFile(const std::string& path, std::string_view command,
                                     ToolIo& io) {
  std::string error;
  std::optional<std::string> bytes = readWholeFile(path, kMaxBookBytes, error);
  if (!bytes) {
    reportError(io, command, path + ": " + error);
    return std::nullopt;
  }
  BookFile book{std::move(*bytes), {}};
  // The move above leaves the local string's contents unspecified, so parse the book's own bytes.
  book.directory = readBookDirectory(book.bytes);
  if (!book.directory.ok()) {
    reportError(io, command, path + ": " + book.directory.error);
    return std::nullopt;
  }
  return book;
}

}  // namespace nuvrabook
