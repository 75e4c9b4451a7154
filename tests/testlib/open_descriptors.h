#pragma once

#include <filesystem>
#include <system_error>

namespace testlib {

// The file descriptors the process has open.
inline int openDescriptors() {
  std::error_code error;
  int count = 0;
  for (std::filesystem::directory_iterator it("/proc/self/fd", error), end; !error && it != end;
       it.increment(error))
    ++count;
  return count;
}

}  // namespace testlib
