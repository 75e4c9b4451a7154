/*
 * Moves the platform's current drive and directory and cuts paths into the parts those moves need.
 * changeDirectoryTo ties the steps together: splitPath yields the parts, changeDrive runs first so
 * that the directory is entered on the new drive, and changeDirectory finishes. When the drive
 * fails, the directory is not tried.
 */
#include "widgets/directory.h"

#include <algorithm>

#include "platform/ascii.h"
#include "platform/dos_directory.h"
#include "platform/translation.h"
#include "uibase/critical_error.h"
#include "uibase/ui_base_state.h"
#include "widgets/host_name.h"
#include "widgets/message_box.h"
#include "widgets/texts.h"

namespace rqm {

bool isPathSeparator(char c) {
  return c == '\\' || c == '/';
}

// The parts are views into path, so the caller's text must outlive them.
SplitPath splitPath(std::string_view path) {
  SplitPath split;
  if (path.size() >= 2 && path[1] == ':') {
    split.driveLetter = path[0];
    path.remove_prefix(2);
  }
  const size_t slash = path.find_last_of("\\/");
  const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  split.directory = path.substr(0, nameStart);
  std::string_view file = path.substr(nameStart);
  // "." and ".." are names without an extension.
  const size_t dot = file == "." || file == ".." ? std::string_view::npos : file.find_last_of('.');
  // The extension starts at the last dot: "a.b.txt" gives "a.b" and ".txt".
  split.name = file.substr(0, dot);
  split.extension = dot == std::string_view::npos ? std::string_view() : file.substr(dot);
  return split;
}

int16_t driveNumber(char letter) {
  return static_cast<int16_t>(pc::asciiUpper(letter) - 'A');
}

std::string currentDirectoryPath() {
  std::string path = pc::currentDirectory();
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

int16_t changeDrive(int16_t drive, bool report) {
  const char letter = static_cast<char>('A' + drive);
  // Changing the drive's directory to itself touches the drive: a drive that
  // does not answer raises a critical error, which the hook records.
  const char probe[] = {letter, ':', '.', '\0'};
  reportDosResult(pc::changeDirectory(probe));
  // Failure is read from the recorded critical error and cleared once handled, so that it is not
  // taken for the failure of a later probe.
  pc::DosError& driveError = uiBase.criticalError.driveError;
  if (driveError != pc::DosError::None) {
    if (report) showMessage(pc::translate(texts::kDriveNotAnswering), letter);
    driveError = pc::DosError::None;
    return 0;
  }
  pc::setCurrentDrive(letter);
  // Reading the drive back shows whether the switch took effect.
  if (pc::currentDrive() != letter) {
    if (report) showMessage(pc::translate(texts::kDriveMissing), letter);
    return 0;
  }
  return 1;
}

int16_t changeDirectory(std::string_view path, bool report) {
  if (path.empty()) return 1;
  // "/libri/" becomes "/libri", but a lone "/" is the root and keeps its separator.
  if (path.size() > 1 && isPathSeparator(path.back())) path.remove_suffix(1);
  if (pc::changeDirectory(path) == pc::DosError::None) return 1;
  if (report) {
    showMessage(pc::translate(texts::kDirectoryMissing), shownHostName(path).c_str());
  }
  return 0;
}

int16_t changeDirectoryTo(std::string_view path, bool report) {
  const SplitPath split = splitPath(path);
  if (split.driveLetter != '\0') {
    const int16_t result = changeDrive(driveNumber(split.driveLetter), report);
    if (result != 1) return result;
  }
  // An empty directory counts as success, so "c:" changes the drive alone.
  if (changeDirectory(split.directory, report) == 0) return -1;
  if (!split.name.empty() && split.extension.empty()) changeDirectory(split.name, false);
  return 1;
}

}  // namespace rqm
