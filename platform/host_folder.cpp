/*
 * Spots changes in a host folder by comparing snapshots of it, and makes, empties and replaces
 * host folders and files. A FolderWatch takes its first snapshot at construction, and each
 * changed() call takes another that becomes the one to compare with next time. File-system errors
 * show as false, an empty path or files left out of a snapshot.
 */
#include "platform/host_folder.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace pc {

// look() reads folder_ and watched_, so both must stay declared before seen_ in the class.
FolderWatch::FolderWatch(std::string folder, NameFilter watched)
    : folder_(std::move(folder)), watched_(watched), seen_(look()) {}

std::map<std::string, FolderWatch::Stamp> FolderWatch::look() const {
  std::map<std::string, Stamp> files;
  DIR* dir = ::opendir(folder_.c_str());
  // A folder that cannot be opened looks empty, so the files seen before then count as removed.
  if (dir == nullptr) return files;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || (watched_ != nullptr && !watched_(name))) continue;
    struct stat info {};
    if (::stat((folder_ + "/" + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    files[name] = {static_cast<int64_t>(info.st_size),
                   static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                   static_cast<uint64_t>(info.st_ino)};
  }
  ::closedir(dir);
  return files;
}

bool FolderWatch::changed() {
  // Each difference is reported once, since this look replaces seen_. Renaming a.txt to b.txt
  // gives "b.txt, a.txt": new and altered names come first, vanished ones after.
  std::map<std::string, Stamp> now = look();
  changedNames_.clear();
  const auto note = [this](const std::string& name) {
    changedNames_ += (changedNames_.empty() ? "" : ", ") + name;
  };
  for (const auto& [name, stamp] : now) {
    const auto before = seen_.find(name);
    if (before == seen_.end() || !(before->second == stamp)) note(name);
  }
  for (const auto& [name, stamp] : seen_) {
    if (now.find(name) == now.end()) note(name);
  }
  seen_ = std::move(now);
  return !changedNames_.empty();
}

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
  std::error_code error;
  std::string pattern =
      (std::filesystem::temp_directory_path(error) / (prefix + "-XXXXXX")).string();
  // mkdtemp writes the name it chose over the X's in pattern, so path_ is taken only afterwards.
  if (!error && ::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

bool makeEmptyFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::remove_all(path, error);
  // create_directories is true only when it made a folder, so one that could not be removed gives
  // false.
  return std::filesystem::create_directories(path, error) && !error;
}

bool replaceFile(const std::string& from, const std::string& to) {
  // The new file keeps the permissions the author gave the old one.
  std::error_code error;
  const std::filesystem::file_status old = std::filesystem::status(to, error);
  if (!error && std::filesystem::is_regular_file(old))
    std::filesystem::permissions(from, old.permissions(), error);
  return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace pc
