#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "graphics/image.h"
#include "graphics/pcx.h"
#include "platform/png_reader.h"
#include "testlib/book_dir.h"
#include "testlib/memory_stream.h"
#include "tool_run.h"
#include "tools/nuvrabook_commands.h"
#include "tools/reader_palette.h"

namespace nuvrabook {
namespace {

namespace fs = std::filesystem;
using testlib::BookDir;

// A reading of the starter as a new author tries it: each hot word and
// button, the picture, the help by its hot word, by F1 and from a chapter,
// closed by its button and by Esc.
constexpr const char* kTour =
    "click 110 189\n"  // contents: the first chapter
    "click 520 258\n"  // its button: on to the second
    "click 88 222\n"   // the picture
    "click 445 189\n"  // back to the contents
    "click 84 254\n"   // the hot word help
    "click 120 274\n"  // the help's button
    "key f1\n"
    "key esc\n"
    "key right\n"
    "key f1\n"
    "key esc\n"
    "key alt+x\n";

constexpr const char* kTourOutput =
    "page index\n"
    "page chapter1\n"
    "page chapter2\n"
    "message: This is picture.png.\n"
    "page index\n"
    "page help\n"
    "page index\n"
    "page help\n"
    "page index\n"
    "page chapter1\n"
    "page help\n"
    "page chapter1\n";

TEST(NewBook, TheStarterPacksChecksCleanAndReadsThrough) {
  BookDir tmp;
  const auto made = runCommand(newCommand, {"Tale", "tale"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_NE(made.out.find("nuvrabook pack tale tale.nvb"), std::string::npos) << made.out;
  // The files named after the book, the version member among them.
  for (const char* file :
       {"tale.ver", "tale.pgx", "tale.glb", "index.crd", "help.crd", "picture.png", "README.txt"})
    EXPECT_TRUE(fs::is_regular_file(std::string("tale/") + file)) << file;
  EXPECT_EQ(readFile("tale/tale.ver"), std::string("\x01\x00\x02\x02", 4));
  EXPECT_EQ(readFile("tale/tale.glb").substr(0, 6), "\"Tale\n");
  EXPECT_NE(readFile("tale/README.txt").find("nuvrabook pack tale tale.nvb"), std::string::npos);

  const auto pack = runCommand(packCommand, {"tale", "tale.nvb"});
  ASSERT_EQ(pack.status, 0) << pack.err;
  const auto check = runCommand(checkCommand, {"tale.nvb"});
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.out + check.err, "");

  ASSERT_TRUE(writeFile("tour.play", kTour));
  const auto play = runCommand(playCommand, {"tale.nvb", "tour.play", "--auto-ok"});
  EXPECT_EQ(play.status, 0) << play.err;
  EXPECT_EQ(play.out, kTourOutput);
}

TEST(NewBook, ThePictureIsInTheReadersColoursAndPackedWithoutAPixelChanged) {
  BookDir tmp;
  ASSERT_EQ(runCommand(newCommand, {"Tale", "tale"}).status, 0);
  ASSERT_EQ(runCommand(packCommand, {"tale", "tale.nvb"}).status, 0);
  ASSERT_EQ(runCommand(unpackCommand, {"tale.nvb", "out"}).status, 0);
  std::string error;
  const auto png = pc::readPng("tale/picture.png", 1 << 20, error);
  ASSERT_TRUE(png) << error;
  testlib::MemoryStream stream(readFile("out/picture.pcx"));
  const vistel::ImagePtr image(vistel::loadPcx(stream));
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->rect, vistel::makeRect(0, 0, png->width, png->height));
  const auto colours = readerColours();
  int differ = 0;
  for (int y = 0; y < png->height; ++y)
    for (int x = 0; x < png->width; ++x)
      differ += colours[vistel::imagePixel(image.get(), x, y)] !=
                png->pixels[static_cast<size_t>(y) * png->width + x];
  EXPECT_EQ(differ, 0);
}

TEST(NewBook, NamesAndFoldersItRefuses) {
  struct Case {
    std::vector<std::string> args;
    const char* said;
  };
  const Case cases[] = {
      {{"Adventures", "a"}, "1 to 8 letters"},
      {{"my book", "a"}, "1 to 8 letters"},
      {{"", "a"}, "1 to 8 letters"},
      {{"ok", "full"}, "full: already holds files"},
      {{"ok"}, "usage"},
  };
  for (const Case& c : cases) {
    BookDir tmp;
    fs::create_directory("full");
    ASSERT_TRUE(writeFile("full/mine.crd", "=\n"));
    std::ostringstream out, err;
    ToolIo io{out, err};
    EXPECT_EQ(newCommand.run(c.args, io), 1) << c.said;
    EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists("a")) << c.said;
    EXPECT_EQ(readFile("full/mine.crd"), "=\n");
  }
  // An empty folder is taken.
  BookDir tmp;
  fs::create_directory("empty");
  EXPECT_EQ(runCommand(newCommand, {"ok", "empty"}).status, 0);
  EXPECT_TRUE(fs::exists("empty/ok.pgx"));
}

}  // namespace
}  // namespace nuvrabook
