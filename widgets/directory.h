#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rqm {

// Drive and directory changes with the messages the user sees. Drives are
// numbered from 0 for A. Paths separate their components with '/' or '\'.

// 1 when drive became current; 0 (and, when report is set, a message) otherwise.
int16_t changeDrive(int16_t drive, bool report);
// 1 when path (empty: no change) became the current directory, 0 otherwise.
int16_t changeDirectory(std::string_view path, bool report);
// Makes the drive and directory of path current: 1 on success, 0 when the
// drive failed, -1 when the directory failed. A last component without
// extension is also tried as a subdirectory, silently.
int16_t changeDirectoryTo(std::string_view path, bool report);

// A path taken apart: "c:/libri/storia.nvb" gives 'c', "/libri/", "storia"
// and ".nvb".
struct SplitPath {
  char driveLetter = '\0';     // none
  std::string_view directory;  // with its last separator
  std::string_view name;
  std::string_view extension;  // with its dot
};
SplitPath splitPath(std::string_view path);

bool isPathSeparator(char c);
// Drive number of a drive letter in either case.
int16_t driveNumber(char letter);
// The current directory with '/' separators, as the platform reports it.
std::string currentDirectoryPath();

}  // namespace rqm
