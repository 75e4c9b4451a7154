/*
 * Opens, chooses and closes books made for each test, with a recording host standing in for the
 * Reader. BookWriter assembles the members, the directory helper writes the archive, and openBook
 * reads it back into the host's Book, title and script, or returns 0. The steps of a test share
 * one host, so a book opened by one step is still open when the next begins. Where several steps
 * are compared, the message log or the call list is emptied between them.
 */
#include "reader/book.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_directory.h"
#include "support/book_writer.h"
#include "support/globuf.h"
#include "testlib/book_dir.h"
#include "testlib/message_log.h"
#include "testlib/test_book.h"

namespace nuvra {
namespace {

using testlib::BookDir;
using testlib::MessageLog;

// Records what opening and closing a book asks of the Reader.
class FakeReader : public BookHost {
 public:
  Book& book() override { return book_; }
  void setTitle(std::string_view title) override {
    title_ = title;
    calls.push_back("title");
  }
  // Leaves no entry in calls, so the expected call lists do not show when the script changes;
  // tests look at script() instead.
  void setBookScript(std::string_view script) override { script_ = script; }
  void killAllTimers() override { calls.push_back("timers"); }
  bool isRunMode() override { return runMode; }
  void sendToBackground(const char* message) override { calls.push_back(message); }
  void sendToPage(const char* message) override { calls.push_back(message); }
  void recordReading() override { calls.push_back("record"); }
  void clearPageCard() override { calls.push_back("clearPage"); }
  void clearBackgroundCard() override { calls.push_back("clearBkg"); }
  void showReaderView(bool visible) override { calls.push_back(visible ? "show" : "hide"); }
  void startReading() override { calls.push_back("start"); }

  const std::string& title() const { return title_; }
  const std::string& script() const { return script_; }

  bool runMode = true;
  std::vector<std::string> calls;

 private:
  Book book_;
  std::string title_;
  std::string script_;
};

// A complete small book; tests change or drop members to make it fail.
BookWriter storyBook(const std::string& name = "storia") {
  BookWriter writer;
  writer.addMember(name, ".ver", testlib::versionMember(0x0202));
  writer.addMember(name, ".pgx", "intro bk1\r\ncap1 bk1\r\n");
  // A leading quote marks the title and a colon a script line. Indentation, colon and CR are
  // dropped, which gives the title "La storia" and the script "on @openPage\nbeep\n".
  writer.addMember(name, ".glb", "\"La storia\r\n:on @openPage\r\n  :beep\r\n");
  return writer;
}

// TearDown closes the book while directory, log and host still exist; the members then go in
// reverse order, the host before the directory. After a failed opening there is no book, and
// closeBook only stops the timers.
class OpenBookTest : public ::testing::Test {
 protected:
  void TearDown() override { closeBook(reader, false); }

  BookDir dir;
  MessageLog log;
  FakeReader reader;
};

// Directory, drive prefix and extension go, then the rest is cut to eight characters, the first a
// capital and the others small: "Capitolo10.nvb" gives "Capitolo". A path that ends in a separator
// has no base name and gives an empty one.
TEST(BookName, BaseNameOfThePathCutAndCapitalised) {
  struct Case {
    const char* path;
    const char* name;
  };
  const Case cases[] = {
      {"c:\\libri\\storia.nvb", "Storia"},       {"STORIA", "Storia"}, {"storia.NVB", "Storia"},
      {"/home/anna/Capitolo10.nvb", "Capitolo"}, {"c:libro", "Libro"}, {"c:\\libri\\", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bookNameOf(c.path).view(), c.name) << c.path;
}

TEST_F(OpenBookTest, OpensTitleScriptAndIndex) {
  dir.writeBook("Storia.nvb", storyBook());
  ASSERT_EQ(openBook(reader, "storia"), 1) << (log.messages.empty() ? "" : log.messages[0]);
  EXPECT_TRUE(log.messages.empty());
  EXPECT_EQ(reader.book().name.view(), "Storia");
  EXPECT_TRUE(reader.book().archive.isOpen());
  EXPECT_EQ(reader.book().pageIndex.count(), 2);
  EXPECT_EQ(reader.title(), "La storia");
  EXPECT_EQ(reader.script(), "on @openPage\nbeep\n");
  EXPECT_TRUE(globuf().isFree) << "loadGlobal gives Globuf back";
}

// The names on disk differ in letter case from the path asked for, so a plain lookup on a
// case-sensitive host would miss them.
TEST_F(OpenBookTest, PathEntersTheBookDirectoryAndCaseDoesNotMatter) {
  std::filesystem::create_directory(std::filesystem::path(dir.path()) / "Libri");
  dir.writeBook("Libri/STORIA.NVB", storyBook());
  const std::string path = dir.path() + "/libri/storia.nvb";
  ASSERT_EQ(openBook(reader, path), 1) << (log.messages.empty() ? "" : log.messages[0]);
  EXPECT_EQ(reader.book().name.view(), "Storia");
  EXPECT_TRUE(pc::fileExists("storia.nvb")) << "the book's directory is current";
}

// Both files reduce to the book name "Capitolo", so only the title tells which was opened. The
// lookup on disk has to use the name as given, with the cut to eight characters coming after it.
TEST_F(OpenBookTest, LongFileNameIsOpenedAndCutOnlyForTheBookAndItsMembers) {
  dir.writeBook("Capitolo10.nvb", storyBook("capitolo10"));
  BookWriter other = storyBook("capitolo");
  other.addMember("capitolo", ".glb", "\"Un altro libro\r\n");
  dir.writeBook("capitolo.nvb", other);
  for (const char* path : {"Capitolo10.nvb", "Capitolo10", "capitolo10.NVB"}) {
    ASSERT_EQ(openBook(reader, path), 1) << path;
    EXPECT_EQ(reader.book().name.view(), "Capitolo") << path;
    EXPECT_EQ(reader.title(), "La storia") << path << ": the file given, not the cut name";
  }
  EXPECT_EQ(openBook(reader, "capitolo"), 1);
  EXPECT_EQ(reader.title(), "Un altro libro");
  EXPECT_TRUE(log.messages.empty());
}

// The major number is in the high byte and the minor in the low one: 0x0203 reads as 2.3 and is
// refused by Nuvra 2.2, as is 0x0300, while 2.2 itself and 1.5 open.
TEST_F(OpenBookTest, VersionWords) {
  struct Case {
    uint16_t required;
    int16_t opened;
  };
  for (const Case& c : {Case{0x0203, 0}, Case{0x0202, 1}, Case{0x0105, 1}, Case{0x0300, 0}}) {
    BookWriter writer = storyBook();
    writer.addMember("storia", ".ver", testlib::versionMember(c.required));
    dir.writeBook("storia.nvb", writer);
    log.messages.clear();
    EXPECT_EQ(openBook(reader, "storia.nvb"), c.opened) << std::hex << c.required;
    if (c.opened == 0) {
      const std::string expected =
          "Nuvra 2.2 non pu\x95 leggere questo "
          "libro\n\nSi richiede Nuvra versione " +
          std::to_string(c.required >> 8) + "." + std::to_string(c.required & 0xFF) +
          " o successiva.";
      EXPECT_EQ(log.messages, std::vector<std::string>{expected});
      EXPECT_TRUE(reader.book().name.empty());
      EXPECT_FALSE(reader.book().archive.isOpen());
    }
  }
}

// Messages about the file keep the spelling of the path, as in "STORIA.nvb", and the one about the
// index adds ".pgx" to that path. Those about the version member use the capitalised book name
// instead.
TEST_F(OpenBookTest, EveryFailureHasItsMessageAndLeavesNoBookOpen) {
  struct Case {
    const char* what;
    void (*make)(const BookDir&);
    const char* path;
    std::string message;
  };
  const Case cases[] = {
      {"no book file", [](const BookDir&) {}, "storia", "Non trovo il libro \"storia.nvb\""},
      {"bad magic", [](const BookDir& d) { d.writeFile("storia.nvb", "testo\x1a\x10\0\0\0Nvbx"); },
       "STORIA", "\"STORIA.nvb\" non \x8a un libro valido per Nuvra"},
      {"no version member",
       [](const BookDir& d) {
         // Starts from an empty writer, because storyBook would supply the version member that has
         // to be missing.
         BookWriter w;
         w.addMember("storia", ".pgx", "intro\r\n");
         d.writeBook("storia.nvb", w);
       },
       "storia",
       "Il libro \"Storia\" \x8a illeggibile (oppure il suo nome \x8a stato "
       "cambiato)."},
      {"version member too short",
       [](const BookDir& d) {
         BookWriter w = storyBook();
         // The length is passed because the zero byte would otherwise end the string after one
         // character.
         w.addMember("storia", ".ver", std::string("\x01\x00\x02", 3));
         d.writeBook("storia.nvb", w);
       },
       "storia",
       "Il libro \"Storia\" \x8a illeggibile (oppure il suo nome \x8a stato "
       "cambiato)."},
      {"no page index",
       [](const BookDir& d) {
         BookWriter w;
         w.addMember("storia", ".ver", testlib::versionMember(0x0202));
         d.writeBook("storia.nvb", w);
       },
       "storia.nvb", "Non trovo il libro \"storia.nvb.pgx\""},
      {"index without pages",
       [](const BookDir& d) {
         BookWriter w = storyBook();
         w.addMember("storia", ".pgx", "\r\n  \r\n");
         d.writeBook("storia.nvb", w);
       },
       "storia", "Il libro \x8a senza pagine"},
  };
  for (const Case& c : cases) {
    // In the first case there is no file yet, and remove then just returns false. Later it keeps
    // the archive of one case from being found by the next.
    std::filesystem::remove(std::filesystem::path(dir.path()) / "storia.nvb");
    c.make(dir);
    log.messages.clear();
    EXPECT_EQ(openBook(reader, c.path), 0) << c.what;
    EXPECT_EQ(log.messages, std::vector<std::string>{c.message}) << c.what;
    EXPECT_TRUE(reader.book().name.empty()) << c.what;
    EXPECT_FALSE(reader.book().archive.isOpen()) << c.what;
  }
}

// The title is the first line with text, provided it starts with a quote; further quotes on the
// line stay in it. When a script line comes first, a later quoted line is neither title nor
// script. A title of 200 characters is cut to 127, and the script line after it is not taken.
TEST_F(OpenBookTest, GlobalFileTitleAndScript) {
  struct Case {
    std::string glb;
    std::string title;
    std::string script;
  };
  const Case cases[] = {
      {"\r\n\r\n  \"Titolo con \"virgolette\"\r\n:uno\r\n", "Titolo con \"virgolette\"", "uno\n"},
      {":on @openPage\r\n:go cap1\r\n\"non un titolo\r\n", "", "on @openPage\ngo cap1\n"},
      {"\"" + std::string(200, 't') + "\r\n:perso\r\n", std::string(127, 't'), ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    BookWriter writer = storyBook();
    writer.addMember("storia", ".glb", c.glb);
    dir.writeBook("storia.nvb", writer);
    ASSERT_EQ(openBook(reader, "storia"), 1) << c.glb;
    EXPECT_EQ(reader.title(), c.title) << c.glb;
    EXPECT_EQ(reader.script(), c.script) << c.glb;
  }
}

TEST_F(OpenBookTest, MissingGlobalFileIsNoError) {
  BookWriter writer;
  writer.addMember("storia", ".ver", testlib::versionMember(0x0105));
  writer.addMember("storia", ".pgx", "intro\r\n");
  dir.writeBook("storia.nvb", writer);
  ASSERT_EQ(openBook(reader, "storia"), 1);
  EXPECT_EQ(reader.title(), "");
  EXPECT_EQ(reader.script(), "");
}

// The order matters: timers stop first, then the closing events go out and the reading is recorded
// while the cards are still there, and only after that are cards, title and view cleared.
TEST_F(OpenBookTest, CloseBookOrderAndRecordAwayFromTheFirstPage) {
  dir.writeBook("storia.nvb", storyBook());
  ASSERT_EQ(chooseBook(reader, "storia"), 1);
  EXPECT_EQ(reader.calls.back(), "start");
  EXPECT_EQ(reader.calls[reader.calls.size() - 2], "show");
  // Moves off the first page, so that closing has a reading to record.
  ASSERT_EQ(reader.book().pageIndex.goTo("cap1"), 1);
  reader.calls.clear();
  closeBook(reader, true);
  EXPECT_EQ(reader.calls, (std::vector<std::string>{"timers", "@closeBkg", "@closePage", "record",
                                                    "clearPage", "clearBkg", "title", "hide"}));
  EXPECT_TRUE(reader.book().name.empty());
  EXPECT_FALSE(reader.book().archive.isOpen());
  EXPECT_EQ(reader.title(), "");
  EXPECT_EQ(reader.script(), "");

  // On the first page, out of run mode: no events, no record; with no book only
  // the timers go.
  reader.runMode = false;
  ASSERT_EQ(openBook(reader, "storia"), 1);
  ASSERT_EQ(reader.book().pageIndex.goTo("intro"), 1);
  reader.calls.clear();
  closeBook(reader, true);
  EXPECT_EQ(reader.calls,
            (std::vector<std::string>{"timers", "clearPage", "clearBkg", "title", "hide"}));
  reader.calls.clear();
  closeBook(reader, true);
  EXPECT_EQ(reader.calls, std::vector<std::string>{"timers"});
}

// The current book is closed even if the new one cannot be found, so a failed opening leaves no
// book rather than the old one.
TEST_F(OpenBookTest, OpeningASecondBookClosesTheFirstEvenWhenItFails) {
  dir.writeBook("storia.nvb", storyBook());
  ASSERT_EQ(openBook(reader, "storia"), 1);
  EXPECT_EQ(openBook(reader, "altro"), 0);
  EXPECT_TRUE(reader.book().name.empty());
  EXPECT_EQ(openBook(reader, ""), 0);
}

// A directory that does not exist does not end the opening: the message is logged, the bare file
// name is looked up in the current directory, and the call still returns 1.
TEST_F(OpenBookTest, MissingDirectoryIsReportedAndTheBookLookedForHere) {
  dir.writeBook("storia.nvb", storyBook());
  EXPECT_EQ(openBook(reader, "nessuna/storia.nvb"), 1);
  EXPECT_EQ(log.messages, std::vector<std::string>{"La directory \"nessuna\" non esiste."});
}

}  // namespace
}  // namespace nuvra
