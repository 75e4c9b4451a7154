#pragma once

#include <string>

namespace nuvraweb {

// A book's path as its folder and its file's name.
struct BookPlace {
  std::string directory;  // "/" for a book at the top
  std::string file;
};

inline BookPlace bookPlace(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return BookPlace{".", path};
  return BookPlace{slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace nuvraweb
