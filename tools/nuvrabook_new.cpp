// new: the sources of a small book to start from, in a new folder: the pages,
// a picture, a help page, the version member and a README for the author.

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/ascii.h"
#include "platform/byte_order.h"
#include "reader/book.h"
#include "support/page_name.h"
#include "tools/host_files.h"
#include "tools/member_name.h"
#include "tools/nuvrabook_commands.h"
#include "tools/nuvrabook_constants.h"
#include "tools/starter_book.h"

namespace nuvrabook {
namespace {

constexpr std::string_view kBookBase = "book.";
constexpr std::string_view kTitleMark = "@TITLE@";
constexpr std::string_view kBookMark = "@BOOK@";
constexpr std::string_view kDirMark = "@DIR@";
// The first word of the version member; the reader does not read it.
constexpr uint16_t kVersionFirstWord = 1;

// Decides which starter files get their marks replaced; a picture's bytes must stay as they are.
bool isText(std::string_view name) {
  return !name.ends_with(".png");
}

// The search goes on after the inserted text, so a replacement that contains the mark is not
// replaced again, which would never end. The mark must not be empty.
void replaceAll(std::string& text, std::string_view mark, std::string_view by) {
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
    text.replace(at, mark.size(), by);
}

// A path whose existence cannot be determined counts as missing, which leaves the failure to
// makeDirectory. A path that is a file gives false.
bool isEmptyOrMissing(const std::string& dir) {
  std::error_code error;
  if (!std::filesystem::exists(dir, error)) return true;
  return std::filesystem::is_directory(dir, error) && std::filesystem::is_empty(dir, error);
}

// Four bytes: two 16-bit words, each with its low byte first, so the first word is 01 00.
std::string versionMember() {
  std::string bytes;
  pc::appendLe16(bytes, kVersionFirstWord);
  pc::appendLe16(bytes, nuvra::kReaderVersion);
  return bytes;
}

int runNew(ToolArgs args, ToolIo& io) {
  if (args.size() != 2) return reportUsage(io, newCommand, "needs a book name and a folder");
  const std::string& title = args[0];
  const std::string& dir = args[1];
  // The name becomes the base of file names, so it must fit a member key. This and the folder are
  // checked before anything is created, so a refused command leaves nothing behind.
  if (title.empty() || title.size() > nuvra::PageName::kMaxLength ||
      !std::all_of(title.begin(), title.end(), isMemberNameChar)) {
    return reportError(io, newCommand.name,
                       title + ": a book name has 1 to 8 letters, digits or " +
                           std::string(kNamePunctuation) +
                           " (the reader keys the book's files by the first 8)");
  }
  if (!isEmptyOrMissing(dir))
    return reportError(io, newCommand.name, dir + ": already holds files; give a new folder");
  if (!makeDirectory(dir)) return reportError(io, newCommand.name, dir + ": cannot be made");

  // File names use the lowered form, while the title keeps its case in the texts.
  const std::string book = pc::asciiLowered(title);
  std::vector<std::pair<std::string, std::string>> files;
  files.emplace_back(book + std::string(nuvra::kVersionExtension), versionMember());
  for (const EmbeddedFile& file : starterFiles()) {
    std::string name(file.name);
    // kBookBase includes the dot, so only that exact base is renamed: for the book "mio",
    // "book.crd" becomes "mio.crd". Other names stay.
    if (name.starts_with(kBookBase)) name = book + "." + name.substr(kBookBase.size());
    std::string bytes(file.bytes);
    if (isText(name)) {
      replaceAll(bytes, kTitleMark, title);
      replaceAll(bytes, kBookMark, book);
      // The folder is free text and goes in last, so a title or book mark inside its name is left
      // alone.
      replaceAll(bytes, kDirMark, dir);
    }
    files.emplace_back(std::move(name), std::move(bytes));
  }
  // All contents are ready in memory before the first write. The first failure stops the loop, and
  // files already written stay in the folder.
  for (const auto& [name, bytes] : files) {
    if (!writeWholeFile(joinPath(dir, name), bytes))
      return reportError(io, newCommand.name, joinPath(dir, name) + ": cannot be written");
  }
  // The count includes the version member, which is generated and not among the starter files.
  io.out << dir << ": the starter book " << title << ", " << files.size()
         << " files; pack it with: " << kToolName << " pack " << dir << ' ' << book << ".nvb\n";
  return kExitOk;
}

}  // namespace

const Subcommand newCommand{
    "new", "new <Name> <dir>",
    "writes the sources of a small starter book called <Name> (1 to 8 letters or digits)\n"
    "      into the new folder <dir>: contents with hot words, two chapters, a picture, a help\n"
    "      page on F1, the version member and a README; it packs and checks clean",
    runNew};

}  // namespace nuvrabook
