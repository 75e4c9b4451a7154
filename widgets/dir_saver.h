#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Drive and directory changes with the messages the user sees. Drives are
// numbered from 0 for A.

// 1 when drive became current; 0 (and, when report is set, a message) otherwise.
int16_t changeDrive(int16_t drive, bool report);
// 1 when path (empty: no change) became the current directory, 0 otherwise.
int16_t changeDirectory(std::string_view path, bool report);
// Makes the drive and directory of path current: 1 on success, 0 when the
// drive failed, -1 when the directory failed. A last component without
// extension is also tried as a subdirectory, silently.
int16_t changeDirectoryTo(std::string_view path, bool report);

// Remembers the current drive and directory, optionally enters path, and puts
// the remembered ones back silently when it goes.
class DirSaver {
 public:
  explicit DirSaver(std::string_view path = {});
  ~DirSaver();
  DirSaver(const DirSaver&) = delete;
  DirSaver& operator=(const DirSaver&) = delete;

 private:
  char drive_;
  std::string directory_;
};
