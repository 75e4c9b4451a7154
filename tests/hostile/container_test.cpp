// Damaged containers: cut short, with positions and lengths pointing outside
// the file or into each other, a member count of 65535, and member keys that
// hold path characters.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "hostile_run.h"
#include "support/book_archive.h"
#include "testlib/container_bytes.h"

namespace hostile {
namespace {

namespace bf = nuvra::book_format;
using namespace hostile;

using testlib::getUint32;
using testlib::putUint32;

// Positions in a built container, found as the reader finds them.
struct Layout : testlib::ContainerLayout {
  // The entry whose key starts with base: the members are sorted by key.
  int entryOf(const std::string& base) const {
    for (int i = 0; i < 16; ++i)
      if (bytes.compare(entry(i), base.size(), base) == 0) return i;
    ADD_FAILURE() << "no entry " << base;
    return 0;
  }
};

// A refused book is followed by the book chooser, where Enter reads the clean
// book beside it; an opened one is read on to its second page and left, which
// records the reading.
const std::string kRefusedScript = "key enter\nkey alt+x\n";
const std::string kOpenedScript = "key right\nkey alt+x\n";
const std::string kRecordOnDue = "Ostile\r\ndue\r\n0\r\n";

const std::string kNotABook = "ostile.nvb:0:0: not a Nuvra book (no directory magic)";
const std::string kNoVersion =
    "ostile.ver:0:0: the version member is missing: the reader refuses the book";
const std::string kNoIndex = "ostile.pgx:0:0: the page index is missing or cannot be read";
const std::string kDamaged = "ostile.nvb:0:0: the container is damaged: ";
const std::vector<std::string> kRefusedAsNoBook = {
    "message: \"ostile.nvb\" non \xc3\xa8 un libro valido per Nuvra", "page uno"};
const std::vector<std::string> kRefusedAsUnreadable = {
    "message: Il libro \"Ostile\" \xc3\xa8 illeggibile (oppure il suo nome \xc3\xa8 stato "
    "cambiato).",
    "page uno"};
const std::vector<std::string> kReadToDue = {"page uno", "page due"};

struct Case {
  const char* what;
  std::function<void(std::string&)> damage;
  std::vector<std::string> checkSays;  // check's whole report
  std::vector<std::string> playSays;   // play's whole output
  bool opens = false;                  // the reader opens the book
};

void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string book = BookMembers().build();
    c.damage(book);
    const Outcome o = readHostileBook(book, c.opens ? kOpenedScript : kRefusedScript,
                                      {{"buono.nvb", cleanBook("buono")}});
    ASSERT_TRUE(o.check.exited) << "check was killed by signal " << -o.check.status;
    EXPECT_EQ(o.check.status, 1);
    EXPECT_EQ(linesOf(o.check.out), c.opens ? withNoHelpPage(c.checkSays) : c.checkSays)
        << o.check.out << o.check.err;
    ASSERT_TRUE(o.play.exited) << "play was killed by signal " << -o.play.status;
    EXPECT_EQ(o.play.status, 0) << o.play.err;
    EXPECT_EQ(linesOf(o.play.out), c.playSays) << o.play.out;
    if (c.opens) {
      EXPECT_EQ(filesWritten(o), std::vector<std::string>{"Ostile.ilr"});
      EXPECT_EQ(o.after.contains("Ostile.ilr") ? o.after.at("Ostile.ilr") : "", kRecordOnDue);
    } else {
      EXPECT_EQ(filesWritten(o), std::vector<std::string>());
    }
  }
}

TEST(HostileContainer, CutShortAnywhere) {
  const std::string whole = BookMembers().build();
  const Layout at{whole};
  auto cut = [](size_t keep) { return [keep](std::string& b) { b.resize(keep); }; };
  // Members in key order: due.crd, ostile.glb, ostile.pgx, ostile.ver, uno.crd.
  runCases({
      {"inside the free text", cut(5), {kNotABook}, kRefusedAsNoBook},
      {"inside the directory position", cut(at.positionField() + 2), {kNotABook}, kRefusedAsNoBook},
      {"inside the magic",
       cut(at.positionField() + bf::kPositionSize + 2),
       {kNotABook},
       kRefusedAsNoBook},
      {"inside the member count", cut(at.directory() + 1), {kNotABook}, kRefusedAsNoBook},
      {"inside the directory",
       cut(at.entry(2) + 5),
       {kDamaged + "the directory of 5 members runs past the end of the file", kNoVersion,
        kNoIndex},
       kRefusedAsUnreadable},
      {"inside the length of the global file",
       cut(at.member(1) + 2),
       {kDamaged + "member 1 lies past the end of the file", kNoVersion, kNoIndex},
       kRefusedAsUnreadable},
      {"inside the last card",
       cut(whole.size() - 2),
       {kDamaged + "member 4 has a length of 7 bytes, which the file does not hold"},
       kReadToDue,
       true},
  });
}

TEST(HostileContainer, PositionsAndLengthsPointOutsideOrAtEachOther) {
  auto setPosition = [](uint32_t value) {
    return [value](std::string& b) { putUint32(b, Layout{b}.positionField(), value); };
  };
  auto setMemberPosition = [](int entry, uint32_t value) {
    return [=](std::string& b) { putUint32(b, Layout{b}.memberPositionField(entry), value); };
  };
  auto setLength = [](int entry, uint32_t value) {
    return [=](std::string& b) { putUint32(b, Layout{b}.member(entry), value); };
  };
  runCases({
      {"a directory past the end", setPosition(0xFFFFFFF0), {kNotABook}, kRefusedAsNoBook},
      {"a directory at the start of the file, in the free text",
       setPosition(0),
       {kDamaged + "the directory of 30030 members runs past the end of the file", kNoVersion,
        kNoIndex},
       kRefusedAsUnreadable},
      {"a member count of 65535",
       [](std::string& b) {
         const size_t d = Layout{b}.directory();
         b[d] = b[d + 1] = '\xff';
       },
       {kDamaged + "the directory of 65535 members runs past the end of the file", kNoVersion,
        kNoIndex},
       kRefusedAsUnreadable},
      {"a card's position past the end",
       setMemberPosition(0, 0xFFFFFF00),
       {kDamaged + "member 0 lies past the end of the file",
        "ostile.pgx:2:1: warning: page due has no card file (it shows empty)"},
       kReadToDue,
       true},
      {"a length beyond the file",
       setLength(1, 0x7FFFFFFF),
       {kDamaged + "member 1 has a length of 2147483647 bytes, which the file does not hold"},
       kReadToDue,
       true},
      {"a length of 0, below its own field",
       setLength(1, 0),
       {kDamaged + "member 1 has a length of 0 bytes, which the file does not hold"},
       kReadToDue,
       true},
      {"a member placed on the directory itself",
       setMemberPosition(1, 0),
       {kDamaged + "member 1 has a length of 1969487877 bytes, which the file does not hold"},
       kReadToDue,
       true},
  });
}

// Two entries sharing their bytes are a valid container: the page index then
// reads the global file's lines, whose title line names a page without a card.
TEST(HostileContainer, TwoEntriesSharingTheirBytesReadTheSameMember) {
  std::string book = BookMembers().build();
  const Layout at{book};
  putUint32(book, at.memberPositionField(2), getUint32(book, at.memberPositionField(1)));
  const Outcome o = readHostileBook(book, kOpenedScript);
  EXPECT_EQ(o.check.status, 0);
  EXPECT_EQ(
      linesOf(o.check.out),
      (std::vector<std::string>{
          "ostile.pgx:1:1: warning: page \"Ostile has no card file (it shows empty)",
          "ostile.pgx:1:1: warning: the index has no page help, so F1 and the help button "
          "on page \"Ostile say \"Pagina non trovata\": add a page help or grey the button "
          "with GR on the card",
          "due.crd:0:0: warning: the reader never reads this member: leave it out of the book",
          "uno.crd:0:0: warning: the reader never reads this member: leave it out of the "
          "book"}));
  ASSERT_TRUE(o.play.exited) << -o.play.status;
  EXPECT_EQ(o.play.status, 0) << o.play.err;
  // One page only: Right wraps to the page shown, and leaving it there records nothing.
  EXPECT_EQ(linesOf(o.play.out), std::vector<std::string>{"page \"Ostile"});
  EXPECT_EQ(filesWritten(o), std::vector<std::string>());
}

// Member names are directory keys, never paths: pages whose names hold '/',
// '\', ':' and ".." are read from the container like any other, and the
// reading record is still the only file written, beside the book.
TEST(HostileContainer, NamesWithPathCharactersStayInsideTheBook) {
  BookMembers members;
  members.set("ostile", ".pgx", "uno\r\n../due\r\na\\b\r\nc:x\r\na/b\r\n");
  for (const char* name : {"../due", "a\\b", "c:x", "a/b"})
    members.set(name, ".crd", "=\r\n-R \"r\r\n\"testo\r\n");
  const Outcome o =
      readHostileBook(members.build(), "key right\nkey right\nkey right\nkey right\nkey alt+x\n");
  ASSERT_TRUE(o.check.exited) << -o.check.status;
  EXPECT_EQ(linesOf(o.check.out),
            (std::vector<std::string>{
                kNoHelpPage,
                "due.crd:0:0: warning: the reader never reads this member: leave it out of the "
                "book"}));
  EXPECT_EQ(o.check.status, 0);
  ASSERT_TRUE(o.play.exited) << -o.play.status;
  EXPECT_EQ(o.play.status, 0) << o.play.err;
  EXPECT_EQ(linesOf(o.play.out), (std::vector<std::string>{"page uno", "page ../due", "page a\\b",
                                                           "page c:x", "page a/b"}));
  EXPECT_EQ(filesWritten(o), std::vector<std::string>{"Ostile.ilr"});
  EXPECT_EQ(o.after.contains("Ostile.ilr") ? o.after.at("Ostile.ilr") : "",
            "Ostile\r\na/b\r\n0\r\n");
}

}  // namespace
}  // namespace hostile
