/*
 * Runs the text subcommand on a small book built with BookWriter and compares the whole printed
 * text, headings and blank lines included. A second test expects status 1 for a file that is no
 * book and for an empty argument list.
 */
#include <gtest/gtest.h>

#include "support/book_writer.h"
#include "testlib/book_dir.h"
#include "tools/nuvrabook_commands.h"
#include "tools/tool_run.h"

namespace nuvrabook {
namespace {

TEST(Text, PrintsThePagesInBookOrderWithHotWordsMarked) {
  testlib::BookDir dir;
  nuvra::BookWriter w;
  w.addMember("prova", ".ver", std::string{1, 0, 2, 2});
  // Book order is the index's, not the directory's.
  w.addMember("prova", ".pgx", "zeta sfondo\r\nalfa sfondo\r\nbeta\r\n");
  w.addMember("sfondo", ".crd", "=\r\n-R\r\n\"In testa\r\n");
  // "\:go alfa\la mappa\." prints as [la mappa](go alfa). With no command between the marks,
  // "\:\Old Town\." takes its target from the label, as _old_town. The -O text is left out, and
  // byte 0x85 comes out as UTF-8 C3 A0.
  w.addMember("zeta", ".crd",
              "=\r\n-R\r\n\"Vedi \\:go alfa\\la mappa\\.\\ ora,\r\n\"poi la \\:\\Old Town\\.\\.\r\n"
              "-O\r\n\"un ovale non mostra testo\r\n"
              "-R\r\n\"\\;\\segnato\\.\\ e c:\\\\dos, citt\x85\r\n");
  // Neither -P text nor an empty -R prints, so alfa gives only its heading, just as beta does with
  // no .crd member.
  w.addMember("alfa", ".crd", "=\r\n-P\r\n\"nemmeno una figura\r\n-R \"vuoto\r\n");
  dir.writeBook("prova.nvb", w);
  const auto r = runCommand(nuvrabook::textCommand, {dir.path() + "/prova.nvb"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "== sfondo (background) ==\n\nIn testa\n\n"
            "== zeta ==\n\nVedi [la mappa](go alfa) ora,\npoi la [Old Town](_old_town).\n\n"
            "segnato e c:\\dos, citt\xc3\xa0\n\n"
            "== alfa ==\n\n"
            "== beta ==\n\n");
}

TEST(Text, RefusesWhatIsNotABook) {
  testlib::BookDir dir;
  dir.writeFile("prova.nvb", "nothing here");
  const auto r = runCommand(nuvrabook::textCommand, {dir.path() + "/prova.nvb"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("not a book that opens"), std::string::npos) << r.err;
  EXPECT_EQ(runCommand(nuvrabook::textCommand, {}).status, 1);
}

}  // namespace
}  // namespace nuvrabook
