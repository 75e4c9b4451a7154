#include "tools/host_files.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>

#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "platform/host_folder.h"

namespace nuvrabook {
namespace {

// DOS reads and writes count in 32-bit signed results; whole files go in pieces.
constexpr uint32_t kChunkBytes = 1u << 20;

}  // namespace

std::string joinPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path + std::string(name);
}

std::string fixedHostPath(std::string_view path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(std::string(path), ec);
  return ec ? std::string(path) : absolute.string();
}

std::optional<std::vector<HostFile>> listRegularFiles(std::string_view directory) {
  if (!pc::isDirectory(directory)) return std::nullopt;
  std::vector<HostFile> files;
  pc::FileFinder finder;
  pc::FindEntry entry;
  // Hidden files are asked for too: whoever lists them says what becomes of
  // them, rather than their being left out without a word.
  for (bool found = finder.findFirst(joinPath(directory, "*.*"), pc::kAttrHidden, entry); found;
       found = finder.findNext(entry)) {
    files.push_back({entry.name, entry.size});
  }
  return files;
}

std::optional<std::string> readWholeFile(std::string_view path, uint64_t maxBytes,
                                         std::string& error) {
  std::unique_ptr<pc::DosFile> file = pc::DosFile::open(path, pc::OpenMode::Read);
  if (!file) {
    error = "cannot be opened";
    return std::nullopt;
  }
  const uint32_t length = file->length();
  if (length > maxBytes) {
    error = "is too large (" + std::to_string(length) + " bytes)";
    return std::nullopt;
  }
  std::string bytes(length, '\0');
  for (uint32_t done = 0; done < length;) {
    const uint32_t chunk = std::min(length - done, kChunkBytes);
    if (file->read(bytes.data() + done, chunk) != static_cast<int32_t>(chunk)) {
      error = "cannot be read";
      return std::nullopt;
    }
    done += chunk;
  }
  return bytes;
}

bool writeWholeFile(std::string_view path, std::string_view bytes) {
  std::unique_ptr<pc::DosFile> file =
      pc::DosFile::openHostPath(std::string(path), pc::OpenMode::Create);
  if (!file) return false;
  bool written = bytes.size() <= UINT32_MAX;
  for (size_t done = 0; written && done < bytes.size();) {
    const auto chunk = static_cast<uint32_t>(std::min<size_t>(bytes.size() - done, kChunkBytes));
    written = file->write(bytes.data() + done, chunk) == static_cast<int32_t>(chunk);
    done += chunk;
  }
  return file->close() && written;
}

bool replaceFileWhole(std::string_view path, std::string_view bytes) {
  const std::filesystem::path target{std::string(path)};
  std::error_code error;
  std::filesystem::path temporary;
  std::random_device random;
  // A name no other writer picks: hidden, so that a folder being packed
  // leaves it out, and after the file's own name, so that it is known.
  for (int attempt = 0; temporary.empty() || std::filesystem::exists(temporary, error); ++attempt) {
    if (attempt == 100) return false;
    temporary = target.parent_path() / ("." + target.filename().string() + "." +
                                        std::to_string(random() % 1000000) + ".part");
  }
  if (!writeWholeFile(temporary.string(), bytes)) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  if (!pc::replaceFile(temporary.string(), target.string())) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

bool sameHostFile(std::string_view a, std::string_view b) {
  std::error_code error;
  return std::filesystem::equivalent(std::string(a), std::string(b), error) && !error;
}

bool removeFile(std::string_view path) {
  std::error_code error;
  return std::filesystem::remove(std::string(path), error) && !error;
}

bool makeDirectory(std::string_view path) {
  // The folder of exactly that name, like every file the tool writes; DOS
  // services have no call that makes a whole path, the host's does.
  const std::string host(path);
  std::error_code error;
  if (std::filesystem::is_directory(host, error)) return true;
  std::filesystem::create_directories(host, error);
  return !error && std::filesystem::is_directory(host, error);
}

}  // namespace nuvrabook
