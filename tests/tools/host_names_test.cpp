// Books whose host file names are long, differ only in case or hold accented
// letters, read with `play` as a person reads them: named on the command line
// or picked in the book chooser.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/book_writer.h"
#include "testlib/book_dir.h"
#include "tool_run.h"
#include "tools/nuvrabook_commands.h"

namespace nuvrabook {
namespace {

namespace fs = std::filesystem;
using testlib::BookDir;

// A book whose members are keyed by memberName and whose two pages are named
// after what tells it apart from the other books of a test.
nuvra::BookWriter twoPages(const std::string& memberName, const std::string& first,
                           const std::string& second) {
  nuvra::BookWriter w;
  w.addMember(memberName, ".ver", std::string{1, 0, 2, 2});
  w.addMember(memberName, ".pgx", first + "\r\n" + second + "\r\n");
  return w;
}

// What play prints for the script, reading the book named on its command line;
// its exit status is 1 when no book opened.
std::string play(const BookDir& dir, const std::string& book, const std::string& script,
                 int status = 0) {
  const std::string scriptPath = dir.path() + "/script.play";
  EXPECT_TRUE(writeFile(scriptPath, script));
  const auto r = runCommand(nuvrabook::playCommand, {book, scriptPath, "--auto-ok"});
  EXPECT_EQ(r.status, status) << r.err;
  EXPECT_EQ(r.err, "");
  return r.out;
}

TEST(HostNames, ALongBookFileNameOpensThatFileAndItsShortNameNamesTheRecord) {
  BookDir dir;
  dir.writeBook("lunghissimo.nvb", twoPages("lunghissimo", "lungo1", "lungo2"));
  // The cut name beside it is another book.
  dir.writeBook("lunghiss.nvb", twoPages("lunghiss", "corto1", "corto2"));

  EXPECT_EQ(play(dir, "lunghissimo.nvb", "key right\nkey alt+x\n"), "page lungo1\npage lungo2\n");
  EXPECT_EQ(readFile(dir.path() + "/Lunghiss.ilr"), "Lunghiss\r\nlungo2\r\n0\r\n")
      << "the record is named and headed by the 8-character book name";
  // The book tool's readers take the same file.
  const auto text = runCommand(nuvrabook::textCommand, {"lunghissimo.nvb"});
  EXPECT_EQ(text.out.rfind("== lungo1 ==", 0), 0u) << text.out;
  const auto check = runCommand(nuvrabook::checkCommand, {"lunghissimo.nvb"});
  EXPECT_NE(check.out.find("page lungo1 has no card file"), std::string::npos) << check.out;

  // Typed in the chooser, with a path in front of it.
  fs::remove(dir.path() + "/lunghiss.nvb");
  EXPECT_EQ(play(dir, "manca.nvb", "type " + dir.path() + "/lunghissimo.nvb\nkey enter\n"),
            "message: Non trovo il libro \"manca.nvb\"\npage lungo1\n");
}

TEST(HostNames, NamesThatDifferOnlyInCaseOpenTheirOwnBooks) {
  BookDir dir;
  dir.writeBook("Uno.nvb", twoPages("uno", "grande", "grande2"));
  dir.writeBook("uno.nvb", twoPages("uno", "piccolo", "piccolo2"));
  struct Case {
    std::string book;
    std::string script;  // answers the chooser when the book is not found
    std::string says;
  };
  const Case cases[] = {
      {"Uno.nvb", "", "page grande\n"},
      {"uno.nvb", "", "page piccolo\n"},
      {"uno", "", "page piccolo\n"},
      // No exact match: case is ignored, the first in name order is taken.
      {"UNO.NVB", "", "page grande\n"},
      // The chooser lists both, Uno.nvb first; each entry opens its own file.
      {"manca.nvb", "key enter\n", "message: Non trovo il libro \"manca.nvb\"\npage grande\n"},
      {"manca.nvb", "key down\nkey enter\n",
       "message: Non trovo il libro \"manca.nvb\"\npage piccolo\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(play(dir, c.book, c.script), c.says) << c.book << " / " << c.script;
}

TEST(HostNames, AccentedNamesAreFoundWhenTypedAndShownReadablyInMessages) {
  BookDir dir;
  // A renamed book: its members still carry the old name. The members of a
  // book are keyed by its name's host bytes.
  dir.writeBook("perché.nvb", twoPages("vecchio", "p1", "p2"));
  fs::create_directory(dir.path() + "/città");
  dir.writeBook("città/così.nvb", twoPages("così", "bella", "bella2"));
  struct Case {
    std::string book;
    std::string script;
    std::string says;
    int status = 1;  // no book opened
  };
  const Case cases[] = {
      {"perché.nvb", "key esc\n",
       "message: Il libro \"Perché\" è illeggibile (oppure il suo nome è stato cambiato).\n"},
      {"perciò.nvb", "key esc\n", "message: Non trovo il libro \"perciò.nvb\"\n"},
      {"perciò/x.nvb", "key esc\n",
       "message: La directory \"perciò\" non esiste.\nmessage: Non trovo il libro \"x.nvb\"\n"},
      // Typed in the chooser in code page 437, as the keyboard gives it.
      {"manca.nvb", "type città/così.nvb\nkey enter\n",
       "message: Non trovo il libro \"manca.nvb\"\npage bella\n", 0},
      {"manca.nvb", "type più/x.nvb\nkey enter\nkey esc\n",
       "message: Non trovo il libro \"manca.nvb\"\nmessage: La directory \"più\" non esiste.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.book + " / " + c.script);
    EXPECT_EQ(play(dir, c.book, c.script, c.status), c.says);
  }
}

}  // namespace
}  // namespace nuvrabook
