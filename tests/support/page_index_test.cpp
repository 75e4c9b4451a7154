/*
 * Writes small index texts to disk, loads them into a PageIndex and checks what can be read back.
 * The fixture's load puts the text in a temporary directory and parses it; the tests then ask for
 * entries by position, by name or relative to the current page. That current page is state inside
 * the index: goTo sets it, next and previous start from it, and a new load clears it.
 */
#include "support/page_index.h"

#include <gtest/gtest.h>

#include <string>

#include "support/book_writer.h"
#include "testlib/book_dir.h"

namespace nuvra {
namespace {

using testlib::BookDir;

// The index of a loose "storia.pgx" holding text.
class PageIndexTest : public ::testing::Test {
 protected:
  // A failed ASSERT here returns from load alone, so the calling test still runs its remaining
  // lines.
  void load(const std::string& text, int16_t expected = 1) {
    dir.writeFile("storia.pgx", text);
    ASSERT_EQ(index.load(noArchive, "storia"), expected);
  }
  std::vector<std::string> bookOrder() const {
    std::vector<std::string> names;
    for (uint16_t i = 0; i < index.count(); ++i)
      names.emplace_back(index.entry(i).pageName.view());
    return names;
  }

  // It is the current directory while it lives, which lets the bare name "storia" find the files
  // written here.
  BookDir dir;
  BookArchive noArchive;
  PageIndex index{PageIndex::kReaderCapacity};
};

TEST_F(PageIndexTest, ThreePagesInBookOrderWithWrappingNeighbours) {
  // Space and tab both end a word, the third word of a line is dropped, and the carriage return
  // stays out of the names.
  load("intro bk1\r\ncap1\tbk1 ignored\r\ncap2\r\n");
  ASSERT_EQ(index.count(), 3);
  EXPECT_EQ(bookOrder(), (std::vector<std::string>{"intro", "cap1", "cap2"}));
  EXPECT_EQ(index.first().view(), "intro");

  // Before any page is shown nothing is current and next is the first page.
  EXPECT_EQ(index.current(), PageIndex::kNoPage);
  EXPECT_TRUE(index.currentPage().empty());
  EXPECT_TRUE(index.currentBackground().empty());
  EXPECT_EQ(index.next().pageName.view(), "intro");

  struct Case {
    const char* page;
    const char* background;
    const char* next;
    const char* previous;
  };
  const Case cases[] = {
      {"intro", "bk1", "cap1", "cap2"},
      {"cap1", "bk1", "cap2", "intro"},
      {"cap2", "", "intro", "cap1"},
  };
  for (const Case& c : cases) {
    // ASSERT, since the checks below all read the page that goTo made current.
    ASSERT_EQ(index.goTo(c.page), 1) << c.page;
    EXPECT_EQ(index.currentPage().view(), c.page);
    EXPECT_EQ(index.currentBackground().view(), c.background) << c.page;
    EXPECT_EQ(index.next().pageName.view(), c.next) << "next of " << c.page;
    EXPECT_EQ(index.previous().pageName.view(), c.previous) << "previous of " << c.page;
  }
}

TEST_F(PageIndexTest, LookupIsExactAndCaseMatters) {
  // Names are cut to 8 characters when stored, but the name searched for is not: "capitolo10" is
  // kept as "capitolo", so the short form finds entry 3 and the full one finds nothing.
  load("zeta\nIntro\nintro\ncapitolo10 sfondo1234\nalfa\n");
  struct Case {
    const char* name;
    uint16_t found;
  };
  const Case cases[] = {
      {"zeta", 0},
      {"Intro", 1},
      {"intro", 2},
      {"capitolo", 3},
      {"alfa", 4},
      {"INTRO", PageIndex::kNoPage},
      {"capitolo10", PageIndex::kNoPage},
      {"alf", PageIndex::kNoPage},
      {"", PageIndex::kNoPage},
  };
  for (const Case& c : cases)
    EXPECT_EQ(index.find(c.name), c.found) << c.name;

  EXPECT_EQ(index.entry(3).backgroundName.view(), "sfondo12");
  ASSERT_EQ(index.goTo("alfa"), 1);
  EXPECT_EQ(index.goTo("nessuna"), 0);
  EXPECT_EQ(index.currentPage().view(), "alfa") << "a failed goTo keeps the current page";
}

TEST_F(PageIndexTest, BlankLinesMakeNoEntry) {
  load("\r\n   \t\r\nuno\r\n\r\n \t \ndue sfondo\n\n");
  EXPECT_EQ(bookOrder(), (std::vector<std::string>{"uno", "due"}));
  // Entries are numbered without the blank lines: "due" is on the fifth line but has index 1.
  EXPECT_EQ(index.find("due"), 1);
}

TEST_F(PageIndexTest, LongLineIsReadInPiecesOf255) {
  // 250 spaces, then a name that the 255-character piece cuts after "abcde".
  load(std::string(250, ' ') + "abcdefgh sfondo\nfine\n");
  EXPECT_EQ(bookOrder(), (std::vector<std::string>{"abcde", "fgh", "fine"}));
  EXPECT_EQ(index.entry(1).backgroundName.view(), "sfondo");
}

TEST_F(PageIndexTest, StopsAtCapacity) {
  std::string text;
  // The lines run from p0 to p1004, five more than fit; the surplus is dropped and load still
  // returns 1.
  for (int i = 0; i < 1005; ++i)
    text += "p" + std::to_string(i) + "\r\n";
  load(text);
  EXPECT_EQ(index.count(), 1000);
  EXPECT_EQ(index.find("p999"), 999);
  EXPECT_EQ(index.find("p1000"), PageIndex::kNoPage);
  ASSERT_EQ(index.goTo("p999"), 1);
  EXPECT_EQ(index.next().pageName.view(), "p0");
}

TEST_F(PageIndexTest, MissingOrEmptyIndex) {
  load("uno\n");
  EXPECT_EQ(index.fault().code, pc::FaultCode::None);
  // Called directly because no altro.pgx is written. The entry loaded before makes the count of 0
  // below meaningful.
  EXPECT_EQ(index.load(noArchive, "altro"), 0);
  EXPECT_EQ(index.count(), 0) << "a failed load leaves no entries";
  EXPECT_EQ(index.fault().code, pc::FaultCode::IndexMissing);
  EXPECT_EQ(index.fault().member, "altro.pgx");

  // A file with nothing but blanks still loads with 1; fault() is what reports it as empty.
  load("\r\n  \r\n");
  EXPECT_EQ(index.count(), 0);
  EXPECT_EQ(index.fault().code, pc::FaultCode::IndexEmpty);
  EXPECT_TRUE(index.first().empty());
  EXPECT_TRUE(index.currentPage().empty());
  // Neighbours of an empty index are the empty entry, never a read outside it.
  EXPECT_TRUE(index.next().pageName.empty());
  EXPECT_TRUE(index.previous().pageName.empty());
}

// Where each name stands in the file, whole, before it is cut to 8.
TEST_F(PageIndexTest, EachEntryKnowsWhereItsNamesWereWritten) {
  // "uno" and two line ends take bytes 0 to 6 and two spaces follow, so the long name starts at 9.
  // Its 11 characters and the tab put "sfondo" at 21.
  load("uno\r\n\r\n  lunghissimo\tsfondo\r\n");
  ASSERT_EQ(index.count(), 2);
  EXPECT_EQ(index.source(0).pageAt, 0u);
  EXPECT_EQ(index.source(0).pageLength, 3);
  EXPECT_EQ(index.source(0).backgroundLength, 0);
  EXPECT_EQ(index.source(1).pageAt, 9u);
  EXPECT_EQ(index.source(1).pageLength, 11);
  EXPECT_EQ(index.source(1).backgroundAt, 21u);
  EXPECT_EQ(index.source(1).backgroundLength, 6);
}

TEST_F(PageIndexTest, PreviousWithNoCurrentPageIsTheLastPage) {
  load("uno\ndue\ntre\n");
  EXPECT_EQ(index.previous().pageName.view(), "tre");
}

TEST_F(PageIndexTest, ReadsTheMemberOfTheBookContainerAndReplacesOldEntries) {
  load("vecchia\n");
  ASSERT_EQ(index.goTo("vecchia"), 1);
  BookWriter writer;
  // The loose storia.pgx holding "vecchia" is still in the directory, so finding intro and cap1
  // proves that the entries came from the container.
  writer.addMember("Storia", ".PGX", "intro bk1\r\ncap1 bk1\r\n");
  dir.writeBook("storia.nvb", writer);
  BookArchive archive;
  ASSERT_EQ(openArchive(archive, "storia"), OpenArchiveResult::Opened);
  ASSERT_EQ(index.load(archive, "Storia"), 1);
  EXPECT_EQ(bookOrder(), (std::vector<std::string>{"intro", "cap1"}));
  EXPECT_EQ(index.find("vecchia"), PageIndex::kNoPage);
  EXPECT_TRUE(index.currentPage().empty()) << "no page is current after a load";
  closeArchive(archive);
}

}  // namespace
}  // namespace nuvra
