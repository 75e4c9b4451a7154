// list: the members of a book in directory order, each with its byte count.

#include "tools/book_file.h"
#include "tools/member_name.h"
#include "tools/nuvrabook_commands.h"
#include "tools/nuvrabook_constants.h"

namespace nuvrabook {
namespace {

int runList(ToolArgs args, ToolIo& io) {
  if (args.size() != 1) return reportUsage(io, listCommand, "needs one book file");
  const std::optional<BookFile> book = readBookFile(args[0], listCommand.name, io);
  if (!book) return kExitFailure;
  for (const DirectoryEntry& entry : book->directory.entries)
    io.out << printableKey(entry.key) << '\t' << entry.contentSize << '\n';
  return kExitOk;
}

}  // namespace

const Subcommand listCommand{"list", "list <book.nvb>",
                             "lists the members in directory order: name, tab, byte count",
                             runList};

}  // namespace nuvrabook
