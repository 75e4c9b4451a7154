// check: reads a book as the reader does and lists every problem.

#include "tools/book_check.h"
#include "tools/host_files.h"
#include "tools/nuvrabook_commands.h"
#include "tools/nuvrabook_constants.h"

namespace nuvrabook {
namespace {

int runCheck(ToolArgs args, ToolIo& io) {
  if (args.size() != 1) return reportUsage(io, checkCommand, "needs one book file");
  bool clean = true;
  for (const BookProblem& p : checkBook(fixedHostPath(args[0]))) {
    io.out << p.member << ':' << p.line << ": " << p.message << '\n';
    if (!p.warning) clean = false;
  }
  return clean ? kExitOk : kExitFailure;
}

}  // namespace

const Subcommand checkCommand{
    "check", "check <book.nvb>",
    "reads the book as the reader does and prints each problem as <member>:<line>: <message>\n"
    "      (line 0: the member as a whole); exit status 1 when there is any. Pages without a\n"
    "      card file are warnings: they show empty",
    runCheck};

}  // namespace nuvrabook
