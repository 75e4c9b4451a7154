#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whole-file reading and writing and directory listing for the book tool, on
// the emulated PC's DOS files (paths as the host writes them).
namespace nuvrabook {

struct HostFile {
  std::string name;  // as stored in the directory
  uint32_t size = 0;
};

std::string joinPath(std::string_view directory, std::string_view name);

// A host path that stays valid when the current directory changes (opening a
// book enters the book's directory): relative paths are taken from the
// current one now.
std::string fixedHostPath(std::string_view path);

// The regular files of a directory, sorted by name; hidden ones included.
// Nothing when the directory cannot be read.
std::optional<std::vector<HostFile>> listRegularFiles(std::string_view directory);

// The whole file, or nothing (with the reason in error) when it cannot be
// read or is longer than maxBytes.
std::optional<std::string> readWholeFile(std::string_view path, uint64_t maxBytes,
                                         std::string& error);

// The tool's own output: written to the host path exactly as given, so that a
// file whose name differs only in case is never replaced.
bool writeWholeFile(std::string_view path, std::string_view bytes);

// Writes the file whole or not at all: the bytes go to a hidden temporary
// file beside path, renamed over path once complete, so that path holds
// either what it held or all of the new bytes. False (with the temporary
// file gone) when it cannot be written.
bool replaceFileWhole(std::string_view path, std::string_view bytes);

// Whether two host paths name one directory (or one file).
bool sameHostFile(std::string_view a, std::string_view b);

// Removes exactly that host file; false when it is not there to remove.
bool removeFile(std::string_view path);

// Makes the directory (and its parents) of exactly that host path unless it
// exists; false when it cannot be made or a file of that name is in the way.
bool makeDirectory(std::string_view path);

}  // namespace nuvrabook
