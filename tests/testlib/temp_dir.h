#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/dos_directory.h"
#include "platform/dos_files.h"

namespace testlib {

// A fresh directory on the host, made the current directory while it lives
// and removed with everything in it afterwards; the directory that was
// current comes back. Without the test framework: the benchmarks use it too.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "nuvra") : saved_(pc::currentDirectory()) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    if (!path_.empty()) entered_ = pc::changeDirectory(path_);
  }
  ~TempDir() {
    pc::changeDirectory(saved_);
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Whether the directory was made and entered.
  bool ok() const { return !path_.empty() && entered_ == pc::DosError::None; }
  const std::string& path() const { return path_; }
  // The answer of entering it; none when it was not made.
  pc::DosError entered() const { return entered_; }

 private:
  std::string saved_;
  std::string path_;
  pc::DosError entered_ = pc::DosError::PathNotFound;
};

}  // namespace testlib
