#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"

namespace pc {

inline constexpr uint8_t kAttrReadOnly = 0x01;
inline constexpr uint8_t kAttrHidden = 0x02;
inline constexpr uint8_t kAttrSystem = 0x04;
inline constexpr uint8_t kAttrDirectory = 0x10;
inline constexpr uint8_t kAttrArchive = 0x20;

// One drive exists on this machine.
inline constexpr char kOnlyDrive = 'C';

char currentDrive();                   // 'C'
DosError setCurrentDrive(char drive);  // InvalidDrive for any other letter
std::string currentDirectory();        // DOS form, e.g. "\\home\\anna\\libri"
DosError changeDirectory(std::string_view path);
bool driveExists(char drive);
// Drives the system reports (the letters A: to C:, of which only C: exists).
int driveCount();

// Whether a name matches a DOS wildcard pattern, without regard to case: '*'
// stands for any run of characters and '?' for one, in the name and in the
// extension (after the last dot) separately; "*.*" matches every name.
bool matchesDosPattern(std::string_view pattern, std::string_view name);

struct FindEntry {
  std::string name;  // as stored on the host
  uint8_t attributes = 0;
  uint32_t size = 0;
};

// Find first / find next: the entries of a directory whose names match a DOS
// wildcard pattern ("*.nvb", "*.*", "LIBRO?.NVB"), matched without regard to
// case. Directories are returned only when kAttrDirectory is asked for; "." and
// ".." are included as DOS includes them (".." not in the root), first, and
// the other entries follow in name order. Host names that begin with a dot
// count as hidden and are returned only when kAttrHidden is asked for.
class FileFinder {
 public:
  // Returns false (error set) when the directory does not exist or nothing matches.
  bool findFirst(std::string_view pattern, uint8_t attributes, FindEntry& out,
                 DosError* error = nullptr);
  bool findNext(FindEntry& out);

 private:
  std::vector<FindEntry> entries_;
  size_t next_ = 0;
};

}  // namespace pc
