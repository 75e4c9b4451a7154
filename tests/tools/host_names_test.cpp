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

namespace {

namespace fs = std::filesystem;
using testlib::BookDir;
using tooltest::readFile;
using tooltest::runCommand;
using tooltest::writeFile;

// A book whose members are keyed by memberName and whose two pages are named
// after what tells it apart from the other books of a test.
BookWriter twoPages(const std::string& memberName, const std::string& first,
                    const std::string& second) {
  BookWriter w;
  w.addMember(memberName, ".ver", std::string{1, 0, 2, 2});
  w.addMember(memberName, ".pgx", first + "\r\n" + second + "\r\n");
  return w;
}

// What play prints for the script, reading the book named on its command line.
std::string play(const BookDir& dir, const std::string& book, const std::string& script) {
  const std::string scriptPath = dir.path() + "/script.play";
  EXPECT_TRUE(writeFile(scriptPath, script));
  const auto r = runCommand(nuvrabook::playCommand, {book, scriptPath, "--auto-ok"});
  EXPECT_EQ(r.status, 0) << r.err;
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

}  // namespace
