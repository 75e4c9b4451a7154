#pragma once

// The host folders the book tool watches and keeps for itself.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace pc {

// Notices that the files of a host folder were saved, added, removed or
// renamed, by looking at each file's size, modification time and inode
// whenever it is asked: cheap enough for a few looks a second, and the same
// on every file system (inotify misses what an editor saves across a network
// share or a bind mount).
class FolderWatch {
 public:
  // Only the files whose names `watched` accepts count; all of them without it.
  using NameFilter = bool (*)(std::string_view name);
  explicit FolderWatch(std::string folder, NameFilter watched = nullptr);

  // True when the folder's files are not as they were at the previous look
  // (or at construction).
  bool changed();
  // The files that differ between the previous two looks, by name, for a
  // message; empty when nothing did.
  const std::string& changedNames() const { return changedNames_; }

 private:
  struct Stamp {
    int64_t size = 0;
    int64_t modifiedNs = 0;
    uint64_t inode = 0;
    bool operator==(const Stamp&) const = default;
  };
  std::map<std::string, Stamp> look() const;

  std::string folder_;
  NameFilter watched_;
  std::map<std::string, Stamp> seen_;
  std::string changedNames_;
};

// A folder of its own under the system's temporary folder, removed with
// everything in it when the object goes.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& prefix);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // Empty when it could not be made.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Removes a host folder with everything in it, then makes it anew, empty.
// False when it cannot be made.
bool makeEmptyFolder(const std::string& path);

// Renames a host file over another, as one step: a reader of `to` sees the
// old file or the new one, never a part; the new one takes the old one's
// permissions. False when it cannot be done.
bool replaceFile(const std::string& from, const std::string& to);

}  // namespace pc
