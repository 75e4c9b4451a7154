// check: reads a book as the reader does and lists every problem.

#include "tools/book_check.h"
#include "tools/host_files.h"
#include "tools/nuvrabook_commands.h"
#include "tools/nuvrabook_constants.h"

namespace nuvrabook {
namespace {

constexpr std::string_view kStrictOption = "--strict";

int runCheck(ToolArgs args, ToolIo& io) {
  bool strict = false;
  std::vector<std::string> books;
  // Options and the book may come in either order. Only a leading "--" marks an option, so a name
  // starting with a single dash is taken as a book.
  for (const std::string& a : args) {
    if (a == kStrictOption) {
      strict = true;
    } else if (a.starts_with("--")) {
      return reportUsage(io, checkCommand, "unknown option " + a);
    } else {
      books.push_back(a);
    }
  }
  if (books.size() != 1) return reportUsage(io, checkCommand, "needs one book file");
  // Problems are printed as they come and none ends the loop, so the list is complete whatever the
  // exit status. An error clears the flag in either mode, a warning only with --strict: a book
  // with two warnings and no error exits with 0, or with 1 under --strict.
  bool clean = true;
  for (const BookProblem& p : checkBook(fixedHostPath(books[0]))) {
    io.out << p.member << ':' << p.line << ':' << p.column << ": " << p.message << '\n';
    if (!p.warning || strict) clean = false;
  }
  return clean ? kExitOk : kExitFailure;
}

}  // namespace

// The extern declaration in nuvrabook_commands.h gives this const external linkage, which the
// dispatcher needs to link to it; it also lets runCheck name checkCommand above its definition.
const Subcommand checkCommand{
    "check", "check <book.nvb> [--strict]",
    "reads the book with the reader's own loaders and prints each problem as\n"
    "      <member>:<line>:<column>: <message> (0:0: the member as a whole), with the fix\n"
    "      where there is one; exit status 1 when there is an error (--strict: or a warning).\n"
    "      Errors: what the reader refuses or shows broken (the book does not open, a card\n"
    "      does not load, pictures that are not 4-plane 16-colour, one number in @ or D,\n"
    "      colour letters outside A-P and T, J other than 0-2, characters the font lacks,\n"
    "      text longer than its object, objects off their card, hot words or marked words\n"
    "      that never end or hide their words, commands nothing handles, arguments missing\n"
    "      or not numbers, pages and objects that are not there, a page twice in the index).\n"
    "      Warnings: what is suspicious (unknown tokens and greyed letters, fonts and styles\n"
    "      that do not exist, numbers beyond 16 bits, handlers no event reaches, two objects\n"
    "      of one name, pages that share a card file, members never read, pages nothing\n"
    "      leads to, F1 without a help page, pages and backgrounds without a card file)",
    runCheck};

}  // namespace nuvrabook
