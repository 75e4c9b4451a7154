// A book's source folder read into records and written back: untouched
// records keep their bytes, changed ones take the canonical form, and a save
// that fails leaves the old files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "testlib/temp_dir.h"
#include "tool_run.h"
#include "tools/book_source.h"

namespace nuvrabook {
namespace {

namespace fs = std::filesystem;

// Without NUVRA_SOURCE_DIR the path starts at the working directory, so the tests then have to run
// from the top of the source tree.
std::string demoSources() {
  const char* root = std::getenv("NUVRA_SOURCE_DIR");
  return std::string(root != nullptr ? root : ".") + "/books/demo";
}

// Works on a copy: the real sources stay as they are and serve as the yardstick at the end.
TEST(BookSource, DemoBookSavedWithoutChangeIsByteForByteTheSame) {
  testlib::TempDir dir;
  const fs::path folder = fs::path(dir.path()) / "demo";
  fs::copy(demoSources(), folder);
  std::string error;
  std::optional<BookSource> source = loadBookSource(folder.string(), error);
  ASSERT_TRUE(source) << error;
  EXPECT_EQ(source->bookName, "demo");
  EXPECT_EQ(source->cards.size(), 13u);
  for (const SourceCard& card : source->cards) {
    EXPECT_TRUE(card.readable()) << card.name;
    EXPECT_EQ(card.write(), card.original) << card.name;
  }
  // The bytes alone cannot tell a skipped file from one rewritten with the same contents; the time
  // of writing can.
  const auto before = fs::last_write_time(folder / "oggetti.crd");
  ASSERT_TRUE(saveBookSource(*source, error)) << error;
  for (const auto& entry : fs::directory_iterator(folder)) {
    EXPECT_EQ(readFile(entry.path().string()),
              readFile((fs::path(demoSources()) / entry.path().filename()).string()))
        << entry.path();
  }
  // Nothing changed, nothing was written.
  EXPECT_EQ(fs::last_write_time(folder / "oggetti.crd"), before);
}

TEST(BookSource, RecordsAreCutAsTheCardReaderReadsThem) {
  struct Case {
    const char* bytes;
    size_t records;
    size_t objects;
    bool readable;
  };
  // The card's own '=' record counts among the records but not among the objects. Cutting stops at
  // the first line refused: in the fourth case the -R after the late text line is not counted, so
  // both numbers are 1.
  const Case cases[] = {
      {"", 0, 0, true},
      {"=AB GIP\r\n:@openPage\r\n:  go x\r\n\r\n-R \"a @1,2\r\n\"text\r\n", 2, 1, true},
      // Blank lines between marked lines still belong to the record.
      {"-O @5,5\n\"one\n\n   \"two\n:script\n\n", 1, 1, true},
      // A text line after a script line starts a record the reader refuses.
      {"-R\n:script\n\"late\n-R\n", 1, 1, false},
      {"-R\n#comment\n", 1, 1, false},
      {"-X\n", 0, 0, false},
      {"-P 'pic\n=\n-R", 3, 2, true},
  };
  for (const Case& c : cases) {
    const SourceCard card = parseSourceCard(c.bytes);
    EXPECT_EQ(card.records.size(), c.records) << c.bytes;
    EXPECT_EQ(card.objectRecords().size(), c.objects) << c.bytes;
    EXPECT_EQ(card.readable(), c.readable) << c.bytes;
    // This holds for refused cards too: what could not be cut into records still has to come back
    // unchanged.
    EXPECT_EQ(card.write(), c.bytes);
  }
  // The blanks before the record go to leading, the blank line between the two text lines is left
  // out of text, and the one after the script goes to the card's trailing.
  const SourceCard card = parseSourceCard("  -O @5,5 D3\n\"one\n\n   \"two\n:go a\n\n");
  const SourceRecord& o = card.records[0];
  EXPECT_EQ(o.type, 'O');
  EXPECT_EQ(o.leading, "  ");
  EXPECT_EQ(o.tokens, (std::vector<std::string>{"@5,5", "D3"}));
  EXPECT_EQ(o.text, "one\ntwo\n");
  EXPECT_EQ(o.script, "go a\n");
  EXPECT_EQ(card.trailing, "\n");
}

TEST(BookSource, ChangedRecordIsWrittenCanonically) {
  SourceCard card = parseSourceCard(
      "=GI  AC GPX\r\n:x\r\n\r\n-R  SA b2 @1,2 \"nome D5,5 Z9 AB AC\r\n\"t\r\n:s\r\n\r\n-P D9,9 "
      "'pic\r\n");
  // Without the flag write() would give back the original bytes. Rewriting also merges repeats: GI
  // and GPX become GIPX, and of AB and AC the later one stays.
  for (SourceRecord& r : card.records)
    r.changed = true;
  card.records[1].set('@', "3,4");
  EXPECT_EQ(card.write(),
            "= AC GIPX\r\n:x\r\n"
            "\r\n-R \"nome @3,4 D5,5 AC b2 SA Z9\r\n\"t\r\n:s\r\n"
            // The size before the picture did nothing: the picture sizes it.
            "\r\n-P 'pic\r\n");
  // An empty optional takes the property out. The argument "\n" ends the lines written afresh,
  // while the blank line before the record keeps its own "\r\n".
  card.records[1].set('@', std::nullopt);
  card.records[1].setText("a\nb");
  EXPECT_EQ(card.records[1].write("\n"), "\r\n-R \"nome D5,5 AC b2 SA Z9\n\"a\n\"b\n:s\n");
}

TEST(BookSource, IndexKeepsItsLinesAndRewritesChangedOnes) {
  // A blank line is a line of the index but no page. Page names are cut to eight letters, so
  // lunghissimo reads as lunghiss, yet an unchanged line is written with its full spelling.
  SourceIndex index = parseSourceIndex("intro  bk1 extra\r\n\r\n  cap1\tbk1\r\nlunghissimo\r\n");
  ASSERT_EQ(index.lines.size(), 4u);
  EXPECT_EQ(index.lines[0].page, "intro");
  EXPECT_EQ(index.lines[0].background, "bk1");
  EXPECT_FALSE(index.lines[1].isPage());
  EXPECT_EQ(index.lines[2].background, "bk1");
  EXPECT_EQ(index.lines[3].page, "lunghiss");
  EXPECT_EQ(index.write(), index.original);
  index.lines[0].changed = true;
  EXPECT_EQ(index.write(), "intro bk1\r\n\r\n  cap1\tbk1\r\nlunghissimo\r\n");
}

TEST(BookSource, FailedSaveKeepsTheOldFiles) {
  testlib::TempDir dir;
  // TempDir has made its directory the current one, so these bare names lie in the folder that
  // dir.path() names below.
  writeFile("libro.pgx", "uno\n");
  writeFile("uno.crd", "-R @1,1\n");
  std::string error;
  std::optional<BookSource> source = loadBookSource(dir.path(), error);
  ASSERT_TRUE(source) << error;
  source->card("uno")->records[0].set('@', "9,9");
  // A folder where the temporary file would go: it cannot be written.
  fs::create_directory(fs::path(dir.path()) / "uno.crd.nuvra-tmp");
  EXPECT_FALSE(saveBookSource(*source, error));
  EXPECT_NE(error.find("uno.crd"), std::string::npos) << error;
  EXPECT_EQ(readFile("uno.crd"), "-R @1,1\n");
  // The same source is saved again once the way is free: the failed attempt must not have made it
  // forget that the record is still to be written.
  fs::remove(fs::path(dir.path()) / "uno.crd.nuvra-tmp");
  ASSERT_TRUE(saveBookSource(*source, error)) << error;
  EXPECT_EQ(readFile("uno.crd"), "-R @9,9\n");
  EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "uno.crd.nuvra-tmp"));
}

}  // namespace
}  // namespace nuvrabook
