// Every file the book tool writes is the host path exactly as given: a file
// whose name differs only in case is never replaced in its place.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/book_writer.h"
#include "testlib/book_dir.h"
#include "tool_run.h"
#include "tools/nuvrabook_commands.h"
#include "tools/pcx_encoder.h"

namespace nuvrabook {
namespace {

namespace fs = std::filesystem;
using testlib::BookDir;

constexpr const char* kOld = "a file of the author's";

// What every case reads: a folder of members, the book packed from it and a
// picture.
void writeSources(const BookDir& dir) {
  fs::create_directory("src");
  ASSERT_TRUE(writeFile("src/prova.ver", std::string{1, 0, 2, 2}));
  ASSERT_TRUE(writeFile("src/prova.pgx", "uno\r\n"));
  ASSERT_TRUE(writeFile("src/uno.crd", "=AP\r\n"));
  nuvra::BookWriter w;
  w.addMember("prova", ".ver", std::string{1, 0, 2, 2});
  w.addMember("prova", ".pgx", "uno\r\n");
  w.addMember("uno", ".crd", "=AP\r\n");
  dir.writeBook("prova.nvb", w);
  ASSERT_TRUE(writeFile("figura.pcx", nuvrabook::encodePcx(nuvrabook::PcxCanvas(8, 2, 4))));
  ASSERT_TRUE(writeFile("foto.ppm", std::string("P6 1 1 255\n\xFF\0\0", 14)));
}

TEST(ToolOutput, EveryFileWrittenIsThePathAsGivenAndReplacesOnlyThatName) {
  struct Case {
    const nuvrabook::Subcommand* command;
    std::vector<std::string> args;  // "script.play" holds the script below
    std::string script;
    std::string existing;  // a file or folder beside, differing in case
    std::string written;
  };
  const Case cases[] = {
      {&nuvrabook::packCommand,
       {"src", "libri/prova.nvb"},
       "",
       "libri/Prova.nvb",
       "libri/prova.nvb"},
      {&nuvrabook::unpackCommand, {"prova.nvb", "copia"}, "", "copia/Uno.crd", "copia/uno.crd"},
      {&nuvrabook::unpackCommand, {"prova.nvb", "Copia"}, "", "copia/uno.crd", "Copia/uno.crd"},
      {&nuvrabook::pcx2pngCommand, {"figura.pcx", "figura.ppm"}, "", "Figura.ppm", "figura.ppm"},
      {&nuvrabook::pcx2pngCommand, {"figura.pcx", "figura.png"}, "", "Figura.png", "figura.png"},
      {&nuvrabook::pcxCommand, {"foto.ppm", "foto.pcx"}, "", "FOTO.PCX", "foto.pcx"},
      {&nuvrabook::newCommand, {"Prova", "nuova"}, "", "Nuova/prova.pgx", "nuova/prova.pgx"},
      {&nuvrabook::renderCommand,
       {"prova.nvb", "uno", "pagina.ppm"},
       "",
       "PAGINA.PPM",
       "pagina.ppm"},
      {&nuvrabook::playCommand,
       {"prova.nvb", "script.play"},
       "shot schermo.ppm\n",
       "Schermo.ppm",
       "schermo.ppm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command->name) + " " + c.args.back());
    BookDir dir;
    ASSERT_NO_FATAL_FAILURE(writeSources(dir));
    if (fs::path(c.existing).has_parent_path())
      fs::create_directory(fs::path(c.existing).parent_path());
    ASSERT_TRUE(writeFile(c.existing, kOld));
    if (!c.script.empty()) {
      ASSERT_TRUE(writeFile("script.play", c.script));
    }
    std::ostringstream out, err;
    nuvrabook::ToolIo io{out, err};
    EXPECT_EQ(c.command->run(c.args, io), 0) << err.str();
    // Compared without printing: a screen shot is nearly a megabyte.
    EXPECT_TRUE(readFile(c.existing) == kOld) << c.existing << " was replaced for " << c.written;
    EXPECT_TRUE(fs::exists(c.written)) << c.written << " is not there";
    if (fs::exists(c.written)) {
      EXPECT_GT(fs::file_size(c.written), 0u);
    }
  }
}

TEST(ToolOutput, AFolderThatDiffersInCaseIsNotWrittenInto) {
  BookDir dir;
  ASSERT_NO_FATAL_FAILURE(writeSources(dir));
  fs::create_directory("libri");
  const auto r = runCommand(nuvrabook::packCommand, {"src", "Libri/prova.nvb"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "nuvrabook pack: Libri/prova.nvb: cannot be written\n");
  EXPECT_TRUE(fs::is_empty("libri"));
}

}  // namespace
}  // namespace nuvrabook
