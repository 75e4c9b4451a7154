/*
 * Turns DOS paths into host paths. splitDosPath takes off the drive and cuts the rest at
 * separators; resolvePath then builds the host path from left to right, asking
 * findEntryIgnoringCase for the real spelling of each component in the directory built so far.
 * Each lookup therefore depends on the ones before it.
 */
#include "platform/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "platform/ascii.h"
#include "platform/dos_directory.h"
#include "platform/dos_files.h"

namespace pc {
namespace {

bool isSeparator(char c) {
  return c == '/' || c == '\\';
}

struct DirCloser {
  void operator()(DIR* d) const { closedir(d); }
};

}  // namespace

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return equalIgnoringAsciiCase(a, b);
}

DosPath splitDosPath(std::string_view path) {
  DosPath out;
  if (path.size() >= 2 && path[1] == ':' && isAsciiAlpha(path[0])) {
    out.validDrive = asciiUpper(path[0]) == kOnlyDrive;
    path.remove_prefix(2);
  }
  // Tested after the drive is gone: "C:\A" is absolute, while "C:A" stays relative to the host's
  // current directory.
  out.absolute = !path.empty() && isSeparator(path.front());
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !isSeparator(path[end]))
      ++end;
    // Doubled or trailing separators give no empty component: "A\\B\" yields A and B.
    if (end > start) out.components.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

std::string findEntryIgnoringCase(const std::string& hostDirectory, std::string_view name) {
  const std::string dir = hostDirectory.empty() ? "." : hostDirectory;
  struct stat st {};
  // lstat does not follow links, so a symbolic link whose target is missing still counts as an
  // entry.
  if (::lstat((dir + "/" + std::string(name)).c_str(), &st) == 0) return std::string(name);
  std::unique_ptr<DIR, DirCloser> d(opendir(dir.c_str()));
  if (!d) return {};
  // Several spellings may match on a case-sensitive host: take the first in
  // name order, so the choice does not depend on the directory's order.
  std::string best;
  while (const dirent* e = readdir(d.get())) {
    const std::string_view candidate(e->d_name);
    if (equalIgnoringCase(candidate, name) && (best.empty() || candidate < best)) {
      best = candidate;
    }
  }
  return best;
}

std::string resolvePath(std::string_view dosPath) {
  const DosPath p = splitDosPath(dosPath);
  if (!p.validDrive) return {};
  std::string host = p.absolute ? "/" : "";
  bool resolving = true;  // once a component is missing, the rest are kept as written
  for (const std::string& c : p.components) {
    std::string name = c;
    // "." and ".." are passed on without a search.
    if (resolving && c != "." && c != "..") {
      const std::string found = findEntryIgnoringCase(host, c);
      if (found.empty()) {
        resolving = false;
      } else {
        name = found;
      }
    }
    if (!host.empty() && host.back() != '/') host += '/';
    host += name;
  }
  // "C:" alone or an empty path leaves nothing, which means the current directory.
  if (host.empty()) host = ".";
  return host;
}

}  // namespace pc
