// pack: every regular file of a directory becomes a member of a new main book
// file, keyed by its name in lower case.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ascii.h"
#include "support/book_writer.h"
#include "tools/host_files.h"
#include "tools/member_name.h"
#include "tools/nuvrabook_commands.h"
#include "tools/nuvrabook_constants.h"
#include "tools/utf8_text.h"

namespace nuvrabook {
namespace {

constexpr std::string_view kUtf8Option = "--utf8";

struct PackOptions {
  std::string directory;
  std::string output;
  bool utf8 = false;
};

struct PackFile {
  std::string path;
  MemberName name;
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
  for (const std::string& arg : args) {
    if (arg == kUtf8Option) {
      options.utf8 = true;
    } else if (arg.starts_with("--")) {
      status = reportUsage(io, packCommand, "unknown option " + arg);
      return std::nullopt;
    } else {
      positional.push_back(arg);
    }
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
std::optional<std::vector<PackFile>> collectFiles(const PackOptions& options, ToolIo& io) {
  const std::optional<std::vector<HostFile>> files = listRegularFiles(options.directory);
  if (!files) {
    reportError(io, packCommand.name, options.directory + ": not a directory that can be read");
    return std::nullopt;
  }
  std::vector<PackFile> result;
  std::map<std::string, std::string> fileOfKey;
  uint64_t total = 0;
  for (const HostFile& file : *files) {
    const std::string path = joinPath(options.directory, file.name);
    const std::optional<MemberName> name = memberNameOfFile(file.name);
    if (!name) {
      reportError(io, packCommand.name,
                  path +
                      ": the name does not fit a member (a base of 1 to 8 and an extension of "
                      "up to 3 letters, digits or " +
                      std::string(kNamePunctuation) + ")");
      return std::nullopt;
    }
    const nuvra::MemberKey key = nuvra::memberKey(name->base, name->extension);
    const auto [previous, added] = fileOfKey.emplace(std::string(key.data()), path);
    if (!added) {
      reportError(io, packCommand.name,
                  path + ": the same member name as " + previous->second +
                      " (names are kept in lower case)");
      return std::nullopt;
    }
    total += file.size;
    if (total > kMaxBookBytes) {
      reportError(io, packCommand.name, options.directory + ": too much data for one book");
      return std::nullopt;
    }
    result.push_back({path, *name});
  }
  return result;
}

std::optional<std::string> memberBytes(const PackFile& file, const PackOptions& options,
                                       ToolIo& io) {
  std::string error;
  std::optional<std::string> bytes = readWholeFile(file.path, kMaxBookBytes, error);
  if (!bytes) {
    reportError(io, packCommand.name, file.path + ": " + error);
    return std::nullopt;
  }
  if (!options.utf8 || !isTextMember(file.name.extension)) return bytes;
  Cp437Text converted = utf8TextToCp437(*bytes);
  if (!converted.ok()) {
    reportError(io, packCommand.name,
                file.path + ":" + std::to_string(converted.badLine) +
                    ": a character that code page 437 cannot show, or bytes that are not UTF-8");
    return std::nullopt;
  }
  return std::move(converted.text);
}

int runPack(ToolArgs args, ToolIo& io) {
  int status = kExitFailure;
  const std::optional<PackOptions> options = parseOptions(args, io, status);
  if (!options) return status;
  const std::optional<std::vector<PackFile>> files = collectFiles(*options, io);
  if (!files) return kExitFailure;

  nuvra::BookWriter writer(freeTextFor(options->output));
  for (const PackFile& file : *files) {
    std::optional<std::string> bytes = memberBytes(file, *options, io);
    if (!bytes) return kExitFailure;
    if (!writer.addMember(file.name.base, file.name.extension, std::move(*bytes))) {
      return reportError(io, packCommand.name, options->directory + ": too many files for a book");
    }
  }
  if (!writer.write(options->output)) {
    return reportError(io, packCommand.name, options->output + ": cannot be written");
  }
  io.out << options->output << ": " << files->size() << " members\n";
  return kExitOk;
}

}  // namespace

const Subcommand packCommand{
    "pack", "pack <dir> <out.nvb> [--utf8]",
    "packs every file of <dir> into a book; --utf8 turns the text members (.glb, .pgx, .crd) "
    "from UTF-8 into code page 437",
    runPack};

}  // namespace nuvrabook
