/*
 * Checks how a reading is saved when the reader exits and picked up again later, through the file
 * "Storia.ilr" in the book's directory. A test moves through a small book with script commands,
 * then either lets CmdExit write the record or writes the bytes itself. CmdResume or the script's
 * resumeLast then reads it back, and the page, the gosub stack, the trail and the messages are
 * compared. The record is lines ended by CR LF: book, page, number of stacked names, then those
 * names from the oldest to the newest.
 */
#include "reader/reading_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "reader_fixture.h"

namespace nuvra {
namespace {

using Events = std::vector<std::string>;
using testlib::TestBook;

class ReadingRecordTest : public testlib::ReaderFixture {
 protected:
  static TestBook story() {
    TestBook book;
    book.plainPage("intro").plainPage("cap1").plainPage("cap3");
    return book;
  }
  // Acts as a second start of the program: the Reader is new, while the directory and any record
  // in it stay as they were.
  void reopen() {
    reader->destroy(rqm::DestroyDefault);
    reader = nullptr;
    dispatcher->focus = nullptr;  // the next Reader takes the focus of a view that is gone
    open(story());
  }
  // Binary mode keeps CR LF as written, so line ends are compared too. A missing file gives an
  // empty string, the same as an empty record.
  std::string record() const {
    std::ifstream in(std::filesystem::path(dir.path()) / "Storia.ilr", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
};

// Names of the full 8 characters: each line of the record is then the name,
// CR and LF, one more than the name line holds.
TEST_F(ReadingRecordTest, NamesOfEightCharactersComeBack) {
  TestBook book;
  // The name is lower case here, yet the record's file and its first line are expected as
  // "Storia".
  book.name = "storia";
  book.plainPage("sommario").plainPage("capitolo").plainPage("appendix");
  open(book);
  send("gosub capitolo");
  send("gosub appendix");
  reader->handle(CmdExit);
  // The first gosub stacks "sommario" and the second "capitolo", so the count is 2 and the page
  // left is "appendix".
  EXPECT_EQ(record(), "Storia\r\nappendix\r\n2\r\nsommario\r\ncapitolo\r\n");
  reader->destroy(rqm::DestroyDefault);
  reader = nullptr;
  dispatcher->focus = nullptr;
  open(book);
  EXPECT_EQ(reader->handle(CmdResume), rqm::MsgHandled);
  EXPECT_EQ(page(), "appendix");
  EXPECT_EQ(stack(), "sommario capitolo ");
  EXPECT_TRUE(take().empty());
}

TEST_F(ReadingRecordTest, ExitAwayFromTheFirstPageRecordsAndF3Resumes) {
  open(story());
  send("gosub cap3");
  reader->handle(CmdExit);
  EXPECT_EQ(record(), "Storia\r\ncap3\r\n1\r\nintro\r\n");
  // The record is first written under this temporary name, which must be gone after a successful
  // exit.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()) / "Storia.$$$"));

  reopen();
  EXPECT_EQ(page(), "intro");
  EXPECT_EQ(reader->handle(CmdResume), rqm::MsgHandled);
  EXPECT_EQ(page(), "cap3");
  EXPECT_EQ(stack(), "intro ");
  send("goBack");
  EXPECT_EQ(take(), Events{"GoBack non eseguibile: trail vuoto"}) << "the trail is not recorded";
  send("return");
  EXPECT_EQ(page(), "intro") << "return goes back to the recorded caller";
}

TEST_F(ReadingRecordTest, ExitOnTheFirstPageKeepsTheEarlierRecord) {
  open(story());
  send("go cap1");
  reader->handle(CmdExit);
  const std::string earlier = record();
  reopen();
  // The new Reader is still on "intro". Had this exit written a record, it would have replaced the
  // one that names "cap1".
  reader->handle(CmdExit);
  EXPECT_EQ(record(), earlier);
  reopen();
  send("resumeLast");
  EXPECT_EQ(page(), "cap1") << "resumeLast resumes at once";
}

TEST_F(ReadingRecordTest, NoRecordMeansNothingToResume) {
  open(story());
  // Without a file the command is not handled and nothing is shown; an unusable file, even an
  // empty one, counts as handled and gives a message.
  EXPECT_EQ(reader->handle(CmdResume), rqm::MsgNotHandled);
  send("resumeLast");
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(page(), "intro");
}

TEST_F(ReadingRecordTest, RecordsThatCannotBeUsedRestartTheReading) {
  struct Case {
    const char* what;
    std::string bytes;
    Events messages;
  };
  const std::string failed = "Non \x8a stato possibile riprendere l'ultima lettura";
  // The book's name is compared with its case, so "storia" is another book than "Storia".
  const Case cases[] = {
      {"another book's record",
       "storia\r\ncap1\r\n0\r\n",
       {"La lettura \"Storia.ilr\" non appartiene a questo libro \"Storia\" ma al libro "
        "\"storia\"."}},
      {"an empty page line", "Storia\r\n\r\n0\r\n", {failed}},
      {"no stack count", "Storia\r\ncap1\r\n", {failed}},
      {"fewer names than counted", "Storia\r\ncap1\r\n2\r\nintro\r\n", {failed}},
      {"an empty file", "", {failed}},
  };
  open(story());
  for (const Case& c : cases) {
    // Fills both the trail and the stack, so that finding them empty afterwards proves that the
    // restart cleared them.
    send("go cap3");
    send("gosub cap1");
    dir.writeFile("Storia.ilr", c.bytes);
    take();
    EXPECT_EQ(reader->handle(CmdResume), rqm::MsgHandled) << c.what;
    EXPECT_EQ(take(), c.messages) << c.what;
    EXPECT_EQ(page(), "intro") << c.what;
    EXPECT_EQ(stack(), "") << c.what;
    EXPECT_EQ(reader->trail.count, 0) << c.what;
  }
}

TEST_F(ReadingRecordTest, RecordedPageMissingFromTheIndexKeepsThePageAndTheStack) {
  open(story());
  send("go cap1");
  send("go cap3");
  // The record is well formed and only its page is unknown, so its stack of one name is taken over
  // and the trail is emptied, but the page shown stays.
  dir.writeFile("Storia.ilr", "Storia\r\nsparita\r\n1\r\ncap1\r\n");
  take();
  reader->handle(CmdResume);
  EXPECT_EQ(take(), Events{"Pagina non trovata:\n\n \"sparita\""});
  EXPECT_EQ(page(), "cap3");
  EXPECT_EQ(stack(), "cap1 ");
  EXPECT_EQ(reader->trail.count, 0);
}

TEST_F(ReadingRecordTest, AStackOfSixtyNamesRestoresFifty) {
  // The names p0 to p59 are no pages of the book, and resuming accepts them all the same. The
  // first fifty are kept, so the top is p49 and the newest ten are dropped.
  std::string bytes = "Storia\r\ncap3\r\n60\r\n";
  for (int i = 0; i < 60; ++i)
    bytes += "p" + std::to_string(i) + "\r\n";
  dir.writeFile("Storia.ilr", bytes);
  open(story());
  reader->handle(CmdResume);
  EXPECT_EQ(page(), "cap3");
  EXPECT_EQ(reader->gosubStack.count, 50);
  EXPECT_EQ(reader->gosubStack.top().view(), "p49");
}

TEST_F(ReadingRecordTest, AFailedWriteKeepsTheEarlierRecord) {
  dir.writeFile("Storia.ilr", "Storia\r\ncap1\r\n0\r\n");
  // The temporary file cannot be made where a directory has its name.
  std::filesystem::create_directory(std::filesystem::path(dir.path()) / "Storia.$$$");
  open(story());
  send("go cap3");
  take();
  // Leaving from "cap3" calls for a new record; the failure comes at the temporary file, before
  // the old record is touched.
  reader->handle(CmdExit);
  EXPECT_EQ(take(), Events{"Non \x8a stato possibile registrare la lettura corrente"});
  EXPECT_EQ(record(), "Storia\r\ncap1\r\n0\r\n");
}

}  // namespace

// A book that resumes from "@canResume" with a record that does not resume:
// the restart that follows the failure does not offer the record again.
TEST_F(ReadingRecordTest, AResumeOfferedByTheBookFailsOnce) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  };
  const Case cases[] = {
      {"another book's record", "Altro\r\ncap1\r\n0\r\n",
       "La lettura \"Storia.ilr\" non appartiene a questo libro \"Storia\" ma al libro "
       "\"Altro\"."},
      {"a damaged record", "Storia\r\ncap1\r\n",
       "Non \x8a stato possibile riprendere l'ultima lettura"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (reader != nullptr) reader->destroy(rqm::DestroyDefault);
    reader = nullptr;
    dispatcher->focus = nullptr;
    dir.writeFile("Storia.ilr", c.bytes);
    TestBook book = story();
    book.bookScript(":@canResume\nresumeLast");
    open(book, true);
    // Exactly one message is expected: a restart that offered the record again would add a second.
    EXPECT_EQ(take(), Events{c.message});
    EXPECT_EQ(page(), "intro");
    EXPECT_TRUE(reader->bookOpen());
  }
}

}  // namespace nuvra
