/*
 * Offers DOS drive, current-directory and wildcard-search services on a POSIX file system that
 * appears as a single drive. DOS paths pass through resolvePath, and an empty result is reported
 * as an invalid drive. The current directory is the host process's own, so changing it here moves
 * the whole process. A search reads, filters and sorts the directory once in findFirst; findNext
 * then walks that stored list, so it has nothing to give before findFirst and sees no later
 * changes on disk.
 */
#include "platform/dos_directory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <memory>

#include "platform/ascii.h"
#include "platform/dos_path.h"

namespace pc {
namespace {

// 'C' - 'A' + 1 = 3: this counts letters up to the only drive, not drives that exist.
constexpr int kReportedDrives = kOnlyDrive - 'A' + 1;

struct DirCloser {
  void operator()(DIR* d) const { closedir(d); }
};

bool sameLetter(char a, char b) {
  return asciiUpper(a) == asciiUpper(b);
}

// '*' and '?' over one part (name or extension).
bool matchPart(std::string_view pattern, std::string_view text) {
  // Greedy match that can back up to the latest star: starP is its place in the pattern, starT the
  // text position where its run currently ends. For "a*b" on "aXbb", the star first takes nothing,
  // then "X", then "Xb", and the last 'b' completes the match.
  size_t p = 0, t = 0, starP = std::string_view::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || sameLetter(pattern[p], text[t]))) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starT = t;
    } else if (starP != std::string_view::npos) {
      // Lets the latest star swallow one more character and retries the pattern just after it.
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  // Trailing stars match nothing, and so do trailing '?', as in DOS.
  while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '?'))
    ++p;
  return p == pattern.size();
}

// "a.tar.gz" gives "a.tar" and "gz". Both views point into name's characters, which must outlive
// them.
std::pair<std::string_view, std::string_view> splitExtension(std::string_view name) {
  // "." and ".." have no extension.
  const size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos || name == "." || name == "..") return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

std::string hostWorkingDirectory() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string("/");
}

uint8_t attributesOf(const std::string& name, const struct stat& st) {
  uint8_t attributes = S_ISDIR(st.st_mode) ? kAttrDirectory : kAttrArchive;
  // The size test spares ".", which like ".." must not count as hidden.
  if (name.size() > 1 && name[0] == '.' && name != "..") attributes |= kAttrHidden;
  if ((st.st_mode & S_IWUSR) == 0) attributes |= kAttrReadOnly;
  return attributes;
}

}  // namespace

char currentDrive() {
  return kOnlyDrive;
}

DosError setCurrentDrive(char drive) {
  // Nothing is stored: with one drive, selecting it is only a check.
  return driveExists(drive) ? DosError::None : DosError::InvalidDrive;
}

bool driveExists(char drive) {
  return sameLetter(drive, kOnlyDrive);
}

int driveCount() {
  return kReportedDrives;
}

std::string currentDirectory() {
  std::string dos = hostWorkingDirectory();
  std::replace(dos.begin(), dos.end(), '/', '\\');
  return dos;
}

DosError changeDirectory(std::string_view path) {
  const std::string host = resolvePath(path);
  if (host.empty()) return DosError::InvalidDrive;
  // Any chdir failure, a refused permission included, comes back as PathNotFound.
  return ::chdir(host.c_str()) == 0 ? DosError::None : DosError::PathNotFound;
}

bool matchesDosPattern(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") return true;
  // Without a dot the pattern covers the whole name, so "A*" matches "a.txt" but "README" does not
  // match "README.txt".
  if (pattern.find('.') == std::string_view::npos) return matchPart(pattern, name);
  const auto [patternName, patternExt] = splitExtension(pattern);
  const auto [nameName, nameExt] = splitExtension(name);
  // An empty extension pattern needs an empty extension: "*." takes "README" and refuses "a.txt".
  return matchPart(patternName, nameName) && matchPart(patternExt, nameExt);
}

bool FileFinder::findFirst(std::string_view pattern, uint8_t attributes, FindEntry& out,
                           DosError* error) {
  // Cleared before anything can fail, so findNext returns false after an unsuccessful search.
  entries_.clear();
  next_ = 0;
  // The pattern's last component is the wildcard; what comes before it names
  // the directory.
  const size_t cut = pattern.find_last_of("/\\:");
  // The separator stays with the directory: "C:*.nvb" gives "C:", and a pattern directly under the
  // root keeps its slash.
  const std::string_view dirPart = cut == std::string_view::npos ? "" : pattern.substr(0, cut + 1);
  const std::string_view wildcard =
      cut == std::string_view::npos ? pattern : pattern.substr(cut + 1);
  const std::string host = resolvePath(dirPart.empty() ? std::string_view(".") : dirPart);
  std::unique_ptr<DIR, DirCloser> dir(host.empty() ? nullptr : opendir(host.c_str()));
  if (!dir) {
    if (error) *error = host.empty() ? DosError::InvalidDrive : DosError::PathNotFound;
    return false;
  }
  struct stat self {};
  struct stat root {};
  // Compares device and inode rather than text, so another spelling of the root is recognised too.
  const bool isRoot = ::stat(host.c_str(), &self) == 0 && ::stat("/", &root) == 0 &&
                      self.st_dev == root.st_dev && self.st_ino == root.st_ino;
  std::vector<FindEntry> dots, others;
  while (const dirent* e = readdir(dir.get())) {
    const std::string name = e->d_name;
    if (name == ".." && isRoot) continue;
    struct stat st {};
    if (::stat((host + "/" + name).c_str(), &st) != 0) continue;  // a dangling link
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) continue;
    const uint8_t attrs = attributesOf(name, st);
    // Only the directory and hidden bits filter entries; read-only is not tested. "." and ".." are
    // directories and need kAttrDirectory as well.
    if ((attrs & kAttrDirectory) && !(attributes & kAttrDirectory)) continue;
    if ((attrs & kAttrHidden) && !(attributes & kAttrHidden)) continue;
    if (!matchesDosPattern(wildcard, name)) continue;
    FindEntry entry{
        name, attrs,
        S_ISREG(st.st_mode) ? static_cast<uint32_t>(std::min<off_t>(st.st_size, UINT32_MAX)) : 0u};
    (name == "." || name == ".." ? dots : others).push_back(std::move(entry));
  }
  // Compares bytes, so case counts: "B.nvb" sorts before "a.nvb".
  auto byName = [](const FindEntry& a, const FindEntry& b) { return a.name < b.name; };
  std::sort(dots.begin(), dots.end(), byName);
  std::sort(others.begin(), others.end(), byName);
  entries_ = std::move(dots);
  entries_.insert(entries_.end(), others.begin(), others.end());
  if (entries_.empty()) {
    if (error) *error = DosError::FileNotFound;
    return false;
  }
  if (error) *error = DosError::None;
  return findNext(out);
}

bool FileFinder::findNext(FindEntry& out) {
  if (next_ >= entries_.size()) return false;
  out = entries_[next_++];
  return true;
}

}  // namespace pc
