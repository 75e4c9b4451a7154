/*
 * Implements DOS file handles and operations on whole files over POSIX calls, translating errno
 * into DOS errors. DOS paths are resolved to host paths first, an empty result meaning an invalid
 * drive. A DosFile owns one descriptor from opening until close or destruction. Closing a writable
 * handle, deleting and renaming notify the single observer kept in platformState(), so a listener
 * hears of written data at close, not at each write.
 */
#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos_path.h"
#include "platform/platform_state.h"

namespace pc {
namespace {

DosError errorFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return DosError::FileNotFound;
    case ENOTDIR:
      return DosError::PathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case EEXIST:
      return DosError::AccessDenied;
    default:
      return DosError::General;
  }
}

void setError(DosError* error, DosError value) {
  if (error) *error = value;
}

// A missing file in a missing directory is a path that is not found.
DosError missingFileError(const std::string& host) {
  // Tests just the immediate parent: for "/a/b/c.txt" that is "/a/b". A slash at index 0 means the
  // parent is the root, which needs no check.
  const size_t slash = host.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return DosError::FileNotFound;
  struct stat st {};
  if (::stat(host.substr(0, slash).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    return DosError::PathNotFound;
  }
  return DosError::FileNotFound;
}

bool statPath(std::string_view path, struct stat& st) {
  const std::string host = resolvePath(path);
  return !host.empty() && ::stat(host.c_str(), &st) == 0;
}

void filesChanged() {
  if (platformState().filesChanged != nullptr) platformState().filesChanged();
}

}  // namespace

std::unique_ptr<DosFile> DosFile::open(std::string_view path, OpenMode mode, DosError* error) {
  const std::string host = resolvePath(path);
  if (host.empty()) {
    setError(error, DosError::InvalidDrive);
    return nullptr;
  }
  return openHostPath(host, mode, error);
}

std::unique_ptr<DosFile> DosFile::openHostPath(const std::string& host, OpenMode mode,
                                               DosError* error) {
  // Close-on-exec keeps the descriptor from being inherited by programs the process starts.
  int flags = O_CLOEXEC;
  switch (mode) {
    case OpenMode::Read:
      flags |= O_RDONLY;
      break;
    case OpenMode::ReadWrite:
      flags |= O_RDWR;
      break;
    case OpenMode::Create:
      // An existing file is emptied as soon as it is opened this way.
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
  }
  const int fd = ::open(host.c_str(), flags, 0666);
  if (fd < 0) {
    // Saved at once, because the stat in missingFileError can overwrite errno.
    const int err = errno;
    setError(error, err == ENOENT ? missingFileError(host) : errorFromErrno(err));
    return nullptr;
  }
  struct stat st {};
  // The host allows a directory to be opened for reading, so open's success alone does not rule
  // one out.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    // DOS opens no directory as a file.
    ::close(fd);
    setError(error, DosError::AccessDenied);
    return nullptr;
  }
  setError(error, DosError::None);
  return std::unique_ptr<DosFile>(new DosFile(fd, mode != OpenMode::Read));
}

DosFile::~DosFile() {
  // The result of close is lost here; a caller that must know whether closing failed calls close()
  // itself.
  if (fd_ >= 0) close();
}

int32_t DosFile::read(void* buffer, uint32_t count) {
  if (fd_ < 0) return -1;
  // Keeps the byte count within the signed return type, leaving -1 free for failure.
  count = std::min<uint32_t>(count, INT32_MAX);
  auto* out = static_cast<uint8_t*>(buffer);
  uint32_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd_, out + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    // Bytes already read are still delivered; -1 means the error came before the first one.
    if (n < 0) return done > 0 ? static_cast<int32_t>(done) : -1;
    if (n == 0) break;
    done += static_cast<uint32_t>(n);
  }
  return static_cast<int32_t>(done);
}

// Repeats until everything is written. After -1 some bytes may already be in the file and the
// position may have moved.
int32_t DosFile::write(const void* buffer, uint32_t count) {
  if (fd_ < 0) return -1;
  count = std::min<uint32_t>(count, INT32_MAX);
  const auto* in = static_cast<const uint8_t*>(buffer);
  uint32_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd_, in + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return -1;  // a short write is a failure: the data is not all there
    done += static_cast<uint32_t>(n);
  }
  return static_cast<int32_t>(done);
}

bool DosFile::seek(uint32_t position) {
  // The host accepts a position past the end; the file grows only if something is then written
  // there.
  return fd_ >= 0 && ::lseek(fd_, static_cast<off_t>(position), SEEK_SET) >= 0;
}

uint32_t DosFile::tell() const {
  if (fd_ < 0) return 0;
  // Moving by 0 from the current position reports it without changing it.
  const off_t at = ::lseek(fd_, 0, SEEK_CUR);
  return at < 0 ? 0 : static_cast<uint32_t>(std::min<off_t>(at, UINT32_MAX));
}

uint32_t DosFile::length() const {
  struct stat st {};
  // A closed handle gives 0, just as an empty file does.
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
  // DOS file sizes are 32 bits; larger host files show their first 4 GB.
  return static_cast<uint32_t>(std::min<off_t>(st.st_size, UINT32_MAX));
}

bool DosFile::close() {
  if (fd_ < 0) return false;
  const int fd = fd_;
  // Forgotten before the host call, so a second close or the destructor cannot close a descriptor
  // number that has since been reused.
  fd_ = -1;
  const bool closed = ::close(fd) == 0;
  // Depends on the open mode alone: the observer is called even if nothing was written or the
  // close failed.
  if (writable_) filesChanged();
  return closed;
}

bool fileExists(std::string_view path) {
  struct stat st {};
  return statPath(path, st) && !S_ISDIR(st.st_mode);
}

bool isDirectory(std::string_view path) {
  struct stat st {};
  return statPath(path, st) && S_ISDIR(st.st_mode);
}

DosError deleteFile(std::string_view path) {
  const std::string host = resolvePath(path);
  if (host.empty()) return DosError::InvalidDrive;
  struct stat st {};
  // lstat looks at a link itself, so a dangling link can be deleted, and a link to a directory is
  // removed without touching the directory.
  if (::lstat(host.c_str(), &st) != 0) return missingFileError(host);
  if (S_ISDIR(st.st_mode)) return DosError::AccessDenied;
  if (::unlink(host.c_str()) != 0) return errorFromErrno(errno);
  filesChanged();
  return DosError::None;
}

DosError renameFile(std::string_view from, std::string_view to) {
  const std::string hostFrom = resolvePath(from);
  const std::string hostTo = resolvePath(to);
  if (hostFrom.empty() || hostTo.empty()) return DosError::InvalidDrive;
  struct stat st {};
  if (::lstat(hostFrom.c_str(), &st) != 0) return missingFileError(hostFrom);
  // DOS refuses to rename onto an existing name; the host would replace it.
  if (::lstat(hostTo.c_str(), &st) == 0) return DosError::AccessDenied;
  // The host does not rename across file systems; that error has no case of its own and becomes
  // General.
  if (::rename(hostFrom.c_str(), hostTo.c_str()) != 0) return errorFromErrno(errno);
  filesChanged();
  return DosError::None;
}

void setFilesChangedObserver(void (*observer)()) {
  // Replaces the previous observer; null turns notification off.
  platformState().filesChanged = observer;
}

}  // namespace pc
