#include <gtest/gtest.h>

#include "support/book_writer.h"
#include "testlib/book_dir.h"
#include "testlib/pcx_header.h"
#include "tools/nuvrabook_commands.h"
#include "tools/tool_run.h"

namespace nuvrabook {
namespace {

const std::string kVersion{1, 0, 2, 2};

// A 2 x 1 picture, 16 colours in four planes, run-length encoded.
std::string smallPcx() {
  const std::string h = testlib::pcxHeaderOfSize(2, 1, 2);
  std::string rows;
  for (int plane = 0; plane < 4; ++plane)
    rows += std::string(2, '\0');
  return h + rows;
}

std::string check(const testlib::BookDir& dir, const nuvra::BookWriter& w, int& status) {
  dir.writeBook("prova.nvb", w);
  const auto r = runCommand(nuvrabook::checkCommand, {dir.path() + "/prova.nvb"});
  status = r.status;
  EXPECT_EQ(r.err, "");
  return r.out;
}

TEST(Check, ACleanBookSaysNothing) {
  testlib::BookDir dir;
  nuvra::BookWriter w;
  w.addMember("prova", ".ver", kVersion);
  w.addMember("prova", ".pgx", "uno sfondo\r\ndue sfondo\r\n");
  w.addMember("prova", ".glb", "\"Prova\r\n::saluta\r\n:showMsg ciao\r\n");
  w.addMember("sfondo", ".crd", "=\r\n-R \"avanti\r\n:goNext\r\n:show bottone\r\n");
  w.addMember("uno", ".crd",
              "=\r\n::@openPage\r\n:saluta\r\n:timer 100 tic\r\n::tic\r\n:hide bottone\r\n"
              "-R \"bottone\r\n\"vai \\:go due\\avanti\\.\\ e \\:\\Saluta\\.\\\r\n"
              "::_saluta\r\n:saluta\r\n-P \"foto 'foto\r\n");
  w.addMember("due", ".crd", "=\r\n-R \"bottone\r\n:send avanti goNext\r\n:gosub uno\r\n");
  w.addMember("foto", ".pcx", smallPcx());
  int status = -1;
  EXPECT_EQ(check(dir, w, status), "");
  EXPECT_EQ(status, 0);
}

TEST(Check, ReportsEachProblemWithItsMemberAndLine) {
  testlib::BookDir dir;
  nuvra::BookWriter w;
  w.addMember("prova", ".ver", kVersion);
  w.addMember("prova", ".pgx", "uno sfondo\r\nnessuno\r\nlunghissimo\r\nrotta\r\n");
  w.addMember("prova", ".glb", ":saltella\r\n");
  w.addMember("sfondo", ".crd", "=\r\n:show manca\r\n");
  w.addMember("uno", ".crd",
              "=\r\n::@openPage\r\n:go altrove\r\n:gosub nessuno\r\n:onKey #s scappa\r\n"
              "-R \"nomelunghissimo\r\n\"\\:vola\\qui\\.\\\r\n:hide fantasma\r\n"
              "-P \"foto 'foto\r\n-P \"rotta 'rotta\r\n");
  w.addMember("rotta", ".crd", "=\r\n-R \"a\r\n-X\r\n-R \"b\r\n");
  w.addMember("lunghiss", ".crd", "=\r\n");
  w.addMember("rotta", ".pcx", "no");
  int status = -1;
  const std::string out = check(dir, w, status);
  EXPECT_EQ(status, 1);
  const char* expected[] = {
      "prova.glb:1: saltella: nothing in the chain handles this command",
      "prova.pgx:2: warning: page nessuno has no card file (it shows empty)",
      "prova.pgx:3: page name lunghissimo is longer than 8 characters (only lunghiss counts)",
      "rotta.crd:3: the card does not load: unknown object type in \"-X\"",
      "uno.crd:3: go altrove: no such page in the page index",
      "uno.crd:5: scappa: nothing in the chain handles this command",
      "uno.crd:6: object name nomelunghissimo is longer than 8 characters (only nomelung counts)",
      "uno.crd:7: the hot word's message vola: nothing in the chain handles this command",
      "uno.crd:8: hide fantasma: no such object on the page or its background",
      "uno.crd:9: picture foto.pcx is not in the book",
      "uno.crd:10: picture rotta.pcx does not decode",
      "sfondo.crd:2: show manca: no such object on the page or its background",
  };
  for (const char* line : expected)
    EXPECT_NE(out.find(std::string(line) + "\n"), std::string::npos) << line << "\nin:\n" << out;
  size_t lines = 0;
  for (char c : out)
    lines += c == '\n';
  EXPECT_EQ(lines, std::size(expected)) << out;
}

TEST(Check, ABookTheReaderRefusesSaysWhy) {
  struct Case {
    const char* what;
    std::string version;
    const char* index;
    const char* expected;
  };
  const Case cases[] = {
      {"no version", "", "uno\r\n", "prova.ver:0: the version member is missing"},
      {"too new", std::string{1, 0, 3, 2}, "uno\r\n",
       "prova.ver:0: the book needs reader version 2.3, newer than 2.2"},
      {"no index", kVersion, nullptr, "prova.pgx:0: the page index is missing"},
      {"empty index", kVersion, " \r\n\r\n", "prova.pgx:0: the page index has no pages"},
  };
  for (const Case& c : cases) {
    testlib::BookDir dir;
    nuvra::BookWriter w;
    if (!c.version.empty()) w.addMember("prova", ".ver", c.version);
    if (c.index != nullptr) w.addMember("prova", ".pgx", c.index);
    w.addMember("uno", ".crd", "=\r\n");
    int status = -1;
    const std::string out = check(dir, w, status);
    EXPECT_EQ(status, 1) << c.what;
    EXPECT_EQ(out.rfind(c.expected, 0), 0u) << c.what << ": " << out;
  }
  testlib::BookDir dir;
  dir.writeFile("prova.nvb", "not a book");
  const auto r = runCommand(nuvrabook::checkCommand, {dir.path() + "/prova.nvb"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "prova.nvb:0: not a Nuvra book (no directory magic)\n");
}

}  // namespace
}  // namespace nuvrabook
