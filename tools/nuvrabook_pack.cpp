// pack: every file of a directory becomes a member of a new main book file,
// keyed by its name in lower case; text members are brought to code page 437
// and PNG pictures to the reader's PCX on the way.

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ascii.h"
#include "reader/book.h"
#include "support/book_writer.h"
#include "support/page_index.h"
#include "tools/host_files.h"
#include "tools/member_name.h"
#include "tools/nuvrabook_commands.h"
#include "tools/nuvrabook_constants.h"
#include "tools/picture_file.h"
#include "tools/utf8_text.h"

namespace nuvrabook {
namespace {

constexpr std::string_view kUtf8Option = "--utf8";
constexpr std::string_view kCp437Option = "--cp437";
constexpr std::string_view kPngExtension = "png";
constexpr std::string_view kPictureExtension = "pcx";
// The members that carry the book's name.
constexpr std::string_view kBookMemberExtensions[] = {"ver", "pgx", "glb"};

struct PackOptions {
  std::string directory;
  std::string output;
  TextEncoding encoding = TextEncoding::Detect;
};

struct PackFile {
  std::string path;
  MemberName name;  // the member's: a .png file gives a .pcx member
  bool fromPng = false;
};

struct Tally {
  size_t fromUtf8 = 0;
  size_t fromPng = 0;
};

// The book's name for the free text: the output's base name, "Demo" for
// "books/demo.nvb", kept only while it is made of name characters.
std::string bookNameOf(std::string_view output) {
  std::string_view base = output.substr(output.find_last_of('/') + 1);
  base = base.substr(0, base.find('.'));
  std::string name;
  for (const char c : base) {
    if (!isMemberNameChar(c)) return {};
    name.push_back(name.empty() ? pc::asciiUpper(c) : c);
  }
  return name;
}

std::string freeTextFor(std::string_view output) {
  const std::string name = bookNameOf(output);
  return std::string(kFreeTextPrefix) + (name.empty() ? "" : "\"" + name + "\"") +
         std::string(kFreeTextSuffix);
}

std::optional<PackOptions> parseOptions(ToolArgs args, ToolIo& io, int& status) {
  PackOptions options;
  std::vector<std::string> positional;
  std::set<std::string> encodings;
  for (const std::string& arg : args) {
    if (arg == kUtf8Option) {
      options.encoding = TextEncoding::Utf8;
      encodings.insert(arg);
    } else if (arg == kCp437Option) {
      options.encoding = TextEncoding::Cp437;
      encodings.insert(arg);
    } else if (arg.starts_with("--")) {
      status = reportUsage(io, packCommand, "unknown option " + arg);
      return std::nullopt;
    } else {
      positional.push_back(arg);
    }
  }
  if (encodings.size() > 1) {
    status = reportUsage(io, packCommand, "--utf8 and --cp437 exclude each other");
    return std::nullopt;
  }
  if (positional.size() != 2) {
    status = reportUsage(io, packCommand, "needs a directory and an output file");
    return std::nullopt;
  }
  options.directory = positional[0];
  options.output = positional[1];
  return options;
}

// The files with their member names; every name is checked, and two files
// whose names make one key are refused, before anything is read.
std::optional<std::vector<PackFile>> collectFiles(const std::vector<HostFile>& files,
                                                  const PackOptions& options, ToolIo& io) {
  std::vector<PackFile> result;
  std::map<std::string, PackFile> fileOfKey;
  uint64_t total = 0;
  for (const HostFile& file : files) {
    const std::string path = joinPath(options.directory, file.name);
    if (const std::optional<std::string_view> reason = leftOutBecause(file.name)) {
      io.out << "left out " << path << " (" << *reason << ")\n";
      continue;
    }
    std::optional<MemberName> name = memberNameOfFile(file.name);
    if (!name) {
      reportError(io, packCommand.name,
                  path +
                      ": the name does not fit a member (a base of 1 to 8 and an extension of "
                      "up to 3 letters, digits or " +
                      std::string(kNamePunctuation) + ")");
      return std::nullopt;
    }
    const bool fromPng = pc::asciiLowered(name->extension) == kPngExtension;
    if (fromPng) name->extension = kPictureExtension;
    const nuvra::MemberKey key = nuvra::memberKey(name->base, name->extension);
    const auto [previous, added] =
        fileOfKey.emplace(std::string(key.data()), PackFile{path, *name, fromPng});
    if (!added) {
      reportError(
          io, packCommand.name,
          path + ": the same member name as " + previous->second.path +
              (fromPng || previous->second.fromPng
                   ? " (a .png file becomes the picture " + pc::asciiLowered(name->base) + ".pcx)"
                   : " (names are kept in lower case)"));
      return std::nullopt;
    }
    total += file.size;
    if (total > kMaxBookBytes) {
      reportError(io, packCommand.name, options.directory + ": too much data for one book");
      return std::nullopt;
    }
    result.push_back({path, *name, fromPng});
  }
  return result;
}

// The reader takes the version, the index and the global file by the book
// name, the first 8 characters of the book file's name: a folder whose files
// carry another name makes a book that does not open.
bool bookNameFits(const std::vector<PackFile>& files, const PackOptions& options, ToolIo& io) {
  const std::string book = pc::asciiLowered(nuvra::bookNameOf(options.output).view());
  std::map<std::string, std::vector<std::string>> carriers;  // name -> its files
  for (const PackFile& file : files) {
    const std::string extension = pc::asciiLowered(file.name.extension);
    if (std::find(std::begin(kBookMemberExtensions), std::end(kBookMemberExtensions), extension) !=
        std::end(kBookMemberExtensions))
      carriers[pc::asciiLowered(file.name.base)].push_back(file.path);
  }
  if (carriers.empty() || carriers.contains(book)) return true;
  std::string names;
  std::string books;
  for (const auto& [name, paths] : carriers) {
    for (const std::string& path : paths)
      names += (names.empty() ? "" : ", ") + path;
    books += (books.empty() ? "" : " or ") + name + std::string(nuvra::kBookExtension);
  }
  const auto member = [&](std::string_view extension) { return book + std::string(extension); };
  reportError(io, packCommand.name,
              options.output + ": the reader looks for " + member(nuvra::kVersionExtension) + ", " +
                  member(nuvra::PageIndex::kExtension) + " and " + member(nuvra::kGlobalExtension) +
                  " (the book file's name, 8 letters at most), but the folder has " + names +
                  ": write the book as " + books + ", or rename those files");
  return false;
}

std::optional<std::string> memberBytes(const PackFile& file, const PackOptions& options,
                                       Tally& tally, ToolIo& io) {
  std::string error;
  if (file.fromPng) {
    std::optional<std::string> pcx = pictureFileAsPcx(file.path, /*dither=*/false, error);
    if (!pcx) reportError(io, packCommand.name, file.path + ": " + error);
    tally.fromPng += pcx ? 1 : 0;
    return pcx;
  }
  std::optional<std::string> bytes = readWholeFile(file.path, kMaxBookBytes, error);
  if (!bytes) {
    reportError(io, packCommand.name, file.path + ": " + error);
    return std::nullopt;
  }
  if (!isTextMember(file.name.extension)) return bytes;
  Cp437Text converted = textToCp437(*bytes, options.encoding);
  if (!converted.ok()) {
    reportError(io, packCommand.name, file.path + ":" + describeFailure(converted));
    return std::nullopt;
  }
  tally.fromUtf8 += converted.fromUtf8 ? 1 : 0;
  return std::move(converted.text);
}

std::string counted(size_t n, std::string_view thing) {
  return std::to_string(n) + " " + std::string(thing) + (n == 1 ? "" : "s");
}

enum class PackOutcome {
  Packed,
  // Stopped before the folder's book was known (the folder cannot be read,
  // or the output is not its name): a book already there is not its book.
  Refused,
  // The folder no longer makes a book.
  Failed,
};

// Everything up to the finished book, reporting what stopped it.
PackOutcome packBook(const PackOptions& options, ToolIo& io) {
  const std::optional<std::vector<HostFile>> listed = listRegularFiles(options.directory);
  if (!listed) {
    reportError(io, packCommand.name, options.directory + ": not a directory that can be read");
    return PackOutcome::Refused;
  }
  const std::optional<std::vector<PackFile>> files = collectFiles(*listed, options, io);
  if (!files) return PackOutcome::Failed;
  if (!bookNameFits(*files, options, io)) return PackOutcome::Refused;

  nuvra::BookWriter writer(freeTextFor(options.output));
  Tally tally;
  for (const PackFile& file : *files) {
    std::optional<std::string> bytes = memberBytes(file, options, tally, io);
    if (!bytes) return PackOutcome::Failed;
    if (!writer.addMember(file.name.base, file.name.extension, std::move(*bytes))) {
      reportError(io, packCommand.name, options.directory + ": too many files for a book");
      return PackOutcome::Failed;
    }
  }
  const std::optional<std::string> book = writer.build();
  if (!book || !replaceFileWhole(options.output, *book)) {
    reportError(io, packCommand.name, options.output + ": cannot be written");
    return PackOutcome::Failed;
  }
  std::vector<std::string> converted;
  if (tally.fromUtf8 > 0) converted.push_back(counted(tally.fromUtf8, "text file") + " from UTF-8");
  if (tally.fromPng > 0) converted.push_back(counted(tally.fromPng, "picture") + " from PNG");
  io.out << options.output << ": " << files->size() << " members";
  for (size_t i = 0; i < converted.size(); ++i)
    io.out << (i == 0 ? " (" : ", ") << converted[i];
  io.out << (converted.empty() ? "\n" : ")\n");
  return PackOutcome::Packed;
}

// A book packed earlier from the folder no longer is what the folder holds:
// left in place it would be read as if this pack had made it. Only a book is
// removed, never a file of another kind that the output happens to name.
void removeStaleBook(const std::string& output, ToolIo& io) {
  nuvra::BookArchive archive;
  const bool isBook = nuvra::openArchiveFile(archive, output) == nuvra::OpenArchiveResult::Opened;
  nuvra::closeArchive(archive);
  if (isBook && removeFile(output)) {
    reportError(io, packCommand.name,
                output + ": removed the book packed before, which the folder no longer makes");
  }
}

int runPack(ToolArgs args, ToolIo& io) {
  int status = kExitFailure;
  const std::optional<PackOptions> options = parseOptions(args, io, status);
  if (!options) return status;
  switch (packBook(*options, io)) {
    case PackOutcome::Packed:
      return kExitOk;
    case PackOutcome::Failed:
      removeStaleBook(options->output, io);
      return kExitFailure;
    case PackOutcome::Refused:
      return kExitFailure;
  }
  return kExitFailure;
}

}  // namespace

const Subcommand packCommand{
    "pack", "pack <dir> <out.nvb> [--utf8] [--cp437]",
    "packs the files of <dir> into a book, leaving out hidden files, editors' backups, books,\n"
    "      reading records and README files; text members (.glb, .pgx, .crd) in UTF-8 become code "
    "page 437\n"
    "      (--utf8 or --cp437: every one is in that encoding), .png files .pcx pictures; the\n"
    "      book is written whole, and a failed pack removes the book an earlier one left",
    runPack};

}  // namespace nuvrabook
