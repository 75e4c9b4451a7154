/*
 * Finds the executable through the /proc/self/exe link and cuts its path before the last slash.
 */
#include "platform/program_location.h"

#include <unistd.h>

#include <climits>

namespace pc {

std::string programDirectory() {
  char path[PATH_MAX];
  // readlink writes no terminating zero; n gives the length.
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  const std::string file(path, static_cast<size_t>(n));
  const size_t slash = file.find_last_of('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

}  // namespace pc
