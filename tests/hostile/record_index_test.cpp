// A hostile reading record beside the book, and a page index far past the
// reader's capacity.

#include <gtest/gtest.h>

#include "hostile_run.h"

namespace hostile {
namespace {

using namespace hostile;

TEST(HostileRecord, ResumedRecordsAreRefusedOrCut) {
  struct Case {
    const char* what;
    std::string record;
    std::vector<std::string> playSays;
    std::string recordAfter;  // left on due, or on uno with the record kept
  };
  const std::string longName(1000, 'n');
  const std::string onDue = "Ostile\r\ndue\r\n0\r\n";
  const std::string stackOfLongNames =
      "Ostile\r\ndue\r\n2\r\n" + longName + "\r\n" + longName + "\r\n";
  const Case cases[] = {
      {"a stack count of 4 billion",
       "Ostile\r\ndue\r\n4294967295\r\nuno\r\n",
       {"page uno", "message: Non \xc3\xa8 stato possibile riprendere l'ultima lettura",
        "page due"},
       onDue},
      {"a book name of 1000 characters",
       longName + "\r\ndue\r\n0\r\n",
       {"page uno",
        "message: La lettura \"Ostile.ilr\" non appartiene a questo libro \"Ostile\" ma al libro "
        "\"nnnnnnnn\".",
        "page due"},
       onDue},
      {"a page name of 1000 characters",
       "Ostile\r\n" + longName + "\r\n0\r\n",
       {"page uno", "message: Pagina non trovata:\\n\\n \"nnnnnnnn\"", "page due"},
       onDue},
      {"stack names of 1000 characters, resumed and left on the first page",
       stackOfLongNames,
       {"page uno", "page due", "page uno"},
       stackOfLongNames},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome o = readHostileBook(BookMembers().build(), "key f3\nkey right\nkey alt+x\n",
                                      {{"Ostile.ilr", c.record}});
    ASSERT_TRUE(o.play.exited) << "play was killed by signal " << -o.play.status;
    EXPECT_EQ(o.play.status, 0) << o.play.err;
    EXPECT_EQ(linesOf(o.play.out), c.playSays);
    const std::vector<std::string> written = c.recordAfter == c.record
                                                 ? std::vector<std::string>()
                                                 : std::vector<std::string>{"Ostile.ilr"};
    EXPECT_EQ(filesWritten(o), written);
    EXPECT_EQ(o.after.contains("Ostile.ilr") ? o.after.at("Ostile.ilr") : "", c.recordAfter);
  }
}

// Only the first 1000 lines of the index make pages; the rest is not read.
TEST(HostileIndex, AHundredThousandLinesGiveTheFirstThousandPages) {
  BookMembers members;
  std::string index;
  for (int i = 0; i < 100000; ++i)
    index += "p" + std::to_string(i) + "\r\n";
  members.set("ostile", ".pgx", index);
  members.set("p0", ".crd", "=\r\n");
  members.set("p999", ".crd", "=\r\n");
  // Left from the first page, the previous one is the last entry.
  const Outcome o = readHostileBook(members.build(), "key left\nkey right\nkey left\nkey alt+x\n");
  ASSERT_TRUE(o.check.exited) << -o.check.status;
  const std::vector<std::string> report = linesOf(o.check.out);
  // A warning for each page of the thousand without a card, one for F1
  // without a page help and one for each card of no page.
  EXPECT_EQ(report.size(), 1001u);
  EXPECT_EQ(report.size() > 998 ? report[998] : "",
            "ostile.pgx:999:1: warning: page p998 has no card file (it shows empty)");
  ASSERT_TRUE(o.play.exited) << -o.play.status;
  EXPECT_EQ(o.play.status, 0) << o.play.err;
  EXPECT_EQ(linesOf(o.play.out),
            (std::vector<std::string>{"page p0", "page p999", "page p0", "page p999"}));
  EXPECT_EQ(filesWritten(o), std::vector<std::string>{"Ostile.ilr"});
  EXPECT_EQ(o.after.contains("Ostile.ilr") ? o.after.at("Ostile.ilr") : "",
            "Ostile\r\np999\r\n0\r\n");
}

}  // namespace
}  // namespace hostile
