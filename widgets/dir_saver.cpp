#include "widgets/dir_saver.h"

#include "platform/dos_directory.h"
#include "widgets/message_box.h"

namespace {

struct SplitPath {
  char driveLetter = '\0';  // none
  std::string_view directory;
  std::string_view name;
  std::string_view extension;  // with its dot
};

bool isSeparator(char c) {
  return c == '\\' || c == '/';
}

SplitPath splitPath(std::string_view path) {
  SplitPath split;
  if (path.size() >= 2 && path[1] == ':') {
    split.driveLetter = path[0];
    path.remove_prefix(2);
  }
  const size_t slash = path.find_last_of("\\/");
  const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  split.directory = path.substr(0, nameStart);
  const std::string_view file = path.substr(nameStart);
  const size_t dot = file.find_last_of('.');
  split.name = file.substr(0, dot);
  split.extension = dot == std::string_view::npos ? std::string_view() : file.substr(dot);
  return split;
}

char toUpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

int16_t changeDrive(int16_t drive, bool report) {
  const char letter = static_cast<char>('A' + drive);
  const pc::DosError error = pc::setCurrentDrive(letter);
  if (error == pc::DosError::DriveNotReady) {
    if (report) showMessage("Il drive %c: non risponde.", letter);
    return 0;
  }
  if (error != pc::DosError::None || pc::currentDrive() != letter) {
    if (report) showMessage("Il drive %c: non esiste.", letter);
    return 0;
  }
  return 1;
}

int16_t changeDirectory(std::string_view path, bool report) {
  if (path.empty()) return 1;
  if (path.size() > 1 && isSeparator(path.back())) path.remove_suffix(1);
  if (pc::changeDirectory(path) == pc::DosError::None) return 1;
  if (report) {
    const std::string shown(path);
    showMessage("La directory \"%s\" non esiste.", shown.c_str());
  }
  return 0;
}

int16_t changeDirectoryTo(std::string_view path, bool report) {
  const SplitPath split = splitPath(path);
  if (split.driveLetter != '\0') {
    const int16_t result =
        changeDrive(static_cast<int16_t>(toUpperAscii(split.driveLetter) - 'A'), report);
    if (result != 1) return result;
  }
  if (changeDirectory(split.directory, report) == 0) return -1;
  if (!split.name.empty() && split.extension.empty()) changeDirectory(split.name, false);
  return 1;
}

DirSaver::DirSaver(std::string_view path)
    : drive_(pc::currentDrive()), directory_(pc::currentDirectory()) {
  if (!path.empty()) changeDirectoryTo(path, true);
}

DirSaver::~DirSaver() {
  pc::setCurrentDrive(drive_);
  pc::changeDirectory(directory_);
}
