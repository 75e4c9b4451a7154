#pragma once

#include <string>
#include <string_view>

#include "widgets/directory.h"

namespace rqm {

// Remembers the current drive and directory, optionally enters path (with
// messages), and puts the remembered ones back silently when it goes.
class DirSaver {
 public:
  explicit DirSaver(std::string_view path = {});
  ~DirSaver();
  DirSaver(const DirSaver&) = delete;
  DirSaver& operator=(const DirSaver&) = delete;

 private:
  char drive_;
  std::string directory_;  // as the platform reports it
};

}  // namespace rqm
