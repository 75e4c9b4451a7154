// unpack: every member of a book written as a file of one directory.

#include <set>
#include <string>
#include <vector>

#include "platform/ascii.h"
#include "tools/book_file.h"
#include "tools/host_files.h"
#include "tools/member_name.h"
#include "tools/nuvrabook_commands.h"
#include "tools/nuvrabook_constants.h"

namespace nuvrabook {
namespace {

struct OutputFile {
  std::string name;
  const DirectoryEntry* entry;
};

// Every key is checked before the first file is written: a book with one
// hostile key writes nothing. Two keys that differ only in case would
// overwrite each other on a host that ignores case, and the reader, which
// looks members up in lower case, finds neither of them apart.
std::optional<std::vector<OutputFile>> outputFiles(const BookFile& book, const std::string& path,
                                                   ToolIo& io) {
  std::vector<OutputFile> files;
  std::set<std::string> seen;
  for (const DirectoryEntry& entry : book.directory.entries) {
    const std::optional<std::string> name = fileNameOfKey(entry.key);
    if (!name) {
      reportError(io, unpackCommand.name,
                  path + ": the member key \"" + printableKey(entry.key) +
                      "\" is not a plain file name; nothing written");
      return std::nullopt;
    }
    if (!seen.insert(pc::asciiLowered(*name)).second) {
      reportError(io, unpackCommand.name,
                  path + ": two members are named " + *name + "; nothing written");
      return std::nullopt;
    }
    files.push_back({*name, &entry});
  }
  return files;
}

int runUnpack(ToolArgs args, ToolIo& io) {
  if (args.size() != 2) return reportUsage(io, unpackCommand, "needs a book file and a directory");
  const std::string& path = args[0];
  const std::string& directory = args[1];
  const std::optional<BookFile> book = readBookFile(path, unpackCommand.name, io);
  if (!book) return kExitFailure;
  const std::optional<std::vector<OutputFile>> files = outputFiles(*book, path, io);
  if (!files) return kExitFailure;
  if (!makeDirectory(directory)) {
    return reportError(io, unpackCommand.name, directory + ": cannot make the directory");
  }
  for (const OutputFile& file : *files) {
    const std::string target = joinPath(directory, file.name);
    if (!writeWholeFile(target, book->content(*file.entry))) {
      return reportError(io, unpackCommand.name, target + ": cannot be written");
    }
  }
  io.out << directory << ": " << files->size() << " files\n";
  return kExitOk;
}

}  // namespace

const Subcommand unpackCommand{"unpack", "unpack <book.nvb> <dir>",
                               "writes every member of the book as a file of <dir>", runUnpack};

}  // namespace nuvrabook
