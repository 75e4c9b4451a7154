#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pc {

// How a DOS call failed, as the critical-error layer and the messages need it.
enum class DosError : int16_t {
  None = 0,
  FileNotFound = 2,
  PathNotFound = 3,
  AccessDenied = 5,
  InvalidDrive = 15,
  DriveNotReady = 21,
  WriteFault = 29,
  ReadFault = 30,
  General = 31,
};

enum class OpenMode { Read, ReadWrite, Create /* truncate or make, read and write */ };

// An open DOS file handle. Paths are DOS-like: an optional "C:" drive, '/' or
// '\' between components; each component is matched without regard to letter
// case, an exact match first. The one drive C: is the host's root.
class DosFile {
 public:
  static std::unique_ptr<DosFile> open(std::string_view path, OpenMode mode,
                                       DosError* error = nullptr);
  // The host path exactly as given, with no name matched without regard to
  // case: for the files the book tool writes where its user says.
  static std::unique_ptr<DosFile> openHostPath(const std::string& hostPath, OpenMode mode,
                                               DosError* error = nullptr);
  ~DosFile();
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  // Bytes read (0 at the end), or -1 on an error.
  int32_t read(void* buffer, uint32_t count);
  int32_t write(const void* buffer, uint32_t count);
  bool seek(uint32_t position);
  uint32_t tell() const;
  uint32_t length() const;
  // Flushes and closes; false when the data could not all be written.
  bool close();

 private:
  DosFile(int fd, bool writable) : fd_(fd), writable_(writable) {}
  int fd_ = -1;
  bool writable_ = false;
};

bool fileExists(std::string_view path);
bool isDirectory(std::string_view path);
DosError deleteFile(std::string_view path);
DosError renameFile(std::string_view from, std::string_view to);

// Called after a file opened for writing is closed and after a file is
// deleted or renamed: a host whose files do not last by themselves (a web
// page's memory) keeps them then. Null removes it.
void setFilesChangedObserver(void (*observer)());

// The host path a DOS path names, resolved component by component without
// regard to case; components that do not exist are kept as written. Empty when
// the drive is not C:.
std::string resolvePath(std::string_view dosPath);

}  // namespace pc
