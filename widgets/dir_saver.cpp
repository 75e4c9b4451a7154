/*
 * Saves the drive and directory before path is entered, and on destruction selects the drive
 * first, then its directory.
 */
#include "widgets/dir_saver.h"

#include "platform/dos_directory.h"

namespace rqm {

DirSaver::DirSaver(std::string_view path)
    : drive_(pc::currentDrive()), directory_(pc::currentDirectory()) {
  if (!path.empty()) changeDirectoryTo(path, true);
}

DirSaver::~DirSaver() {
  pc::setCurrentDrive(drive_);
  pc::changeDirectory(directory_);
}

}  // namespace rqm
