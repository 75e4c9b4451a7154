/*
 * Runs the render command on small books and checks the picture file, the printed lines and the
 * exit status. writeBook packs cards into prova.nvb in a test directory, runCommand renders one
 * page of it, and pixelOf looks up single pixels in the PPM that results. Card positions have to
 * be moved by kCardX and kCardY before they can be compared with the screen.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/book_writer.h"
#include "testlib/book_dir.h"
#include "tools/nuvrabook_commands.h"
#include "tools/tool_run.h"

namespace nuvrabook {
namespace {

// Where a card's (0, 0) lies on the screen: the page area's interior.
constexpr int kCardX = 16;
constexpr int kCardY = 70;
// The default palette's colours of the letters the book uses.
constexpr uint32_t kLetterE = 0x0000aa;  // pixel value 4
constexpr uint32_t kLetterP = 0xffffff;  // pixel value 15

// The book "prova" with a page of each card, in the cards' order.
void writeBook(const testlib::BookDir& dir,
               const std::vector<std::pair<std::string, std::string>>& cards) {
  nuvra::BookWriter w;
  w.addMember("prova", ".ver", std::string{1, 0, 2, 2});
  std::string index;
  for (const auto& [page, text] : cards) {
    // The index lists the pages in the order of the cards, one to a line. It can be added only
    // after the loop, once every name is in it.
    index += page + "\r\n";
    w.addMember(page, ".crd", text);
  }
  w.addMember("prova", ".pgx", index);
  dir.writeBook("prova.nvb", w);
}

// Page "due" moves one object and hides another when it opens, and says so.
void writeBook(const testlib::BookDir& dir) {
  writeBook(dir, {{"uno", "=AP\r\n"},
                  {"due",
                   "=AP\r\n::@openPage\r\n:showMsg \"Benvenuto\" \"a due\"\r\n:hide coperto\r\n"
                   ":move quadro 200 100\r\n"
                   "-R \"quadro @10,10 D50,40 AE b0\r\n-R \"coperto @300,10 D50,40 AE b0\r\n"}});
}

std::optional<uint32_t> pixelOf(const std::string& ppm, int x, int y) {
  const size_t header = ppm.find("255\n");
  if (header == std::string::npos) return std::nullopt;
  // The pixels start 4 bytes after the header's "255\n" begins, at 3 bytes each and 640 to a row:
  // (1, 2) is (2 * 640 + 1) * 3 = 3843 bytes in.
  const size_t i = header + 4 + (static_cast<size_t>(y) * 640 + x) * 3;
  if (i + 3 > ppm.size()) return std::nullopt;
  // Each byte goes through uint8_t first, since a signed char of 0x80 or more would spread its
  // sign over the other channels.
  return static_cast<uint32_t>(static_cast<uint8_t>(ppm[i]) << 16 |
                               static_cast<uint8_t>(ppm[i + 1]) << 8 |
                               static_cast<uint8_t>(ppm[i + 2]));
}

TEST(Render, ShowsThePageAfterItsEventsAndPrintsTheBoxesOnTheWay) {
  testlib::BookDir dir;
  writeBook(dir);
  const std::string out = dir.path() + "/due.ppm";
  const auto r = runCommand(nuvrabook::renderCommand, {dir.path() + "/prova.nvb", "due", out});
  EXPECT_EQ(r.status, 0) << r.err;
  // The box's two lines are printed as one, with the line break written out as a backslash and an
  // n.
  EXPECT_EQ(r.out, "message: Benvenuto\\na due\n");
  const std::string ppm = readFile(out);
  ASSERT_EQ(ppm.rfind("P6\n640 480\n255\n", 0), 0u) << "not a 640 x 480 PPM";
  struct Case {
    int x, y;
    uint32_t rgb;
    const char* what;
  };
  // Each point is the middle of a 50 x 40 box in card coordinates. The moved quadro is tested at
  // (225, 120), which is (241, 190) on the screen.
  const Case cases[] = {
      {200 + 25, 100 + 20, kLetterE, "quadro where @openPage moved it"},
      {10 + 25, 10 + 20, kLetterP, "the card where quadro was"},
      {300 + 25, 10 + 20, kLetterP, "the card where coperto was hidden"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pixelOf(ppm, kCardX + c.x, kCardY + c.y), c.rgb) << c.what;
}

TEST(Render, WritesPngUnlessTheExtensionIsPpm) {
  testlib::BookDir dir;
  writeBook(dir);
  const std::string out = dir.path() + "/uno.png";
  const auto r = runCommand(nuvrabook::renderCommand, {dir.path() + "/prova.nvb", "uno", out});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  const std::string png = readFile(out);
  // The signature, then IHDR with 640 x 480.
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // The width starts at byte 16, after 8 of signature, 4 of chunk length and 4 of chunk type.
  // 0x0280 is 640 and 0x01E0 is 480; the length 8 is given because the bytes include zeros.
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\xe0", 8));
}

// Rendering a book received from someone must not run its commands: a
// program named by "run" starts only with --allow-run, and is named either way.
TEST(Render, StartsTheProgramsABookRunsOnlyWhenAllowed) {
  testlib::BookDir dir;
  writeBook(dir, {{"uno", "=AP\r\n::@openPage\r\n:run touch preso\r\n"}});
  const std::string book = dir.path() + "/prova.nvb";
  const std::string out = dir.path() + "/uno.ppm";
  // The file that touch creates is the evidence: it exists only if the program was started.
  const std::string taken = dir.path() + "/preso";

  auto r = runCommand(nuvrabook::renderCommand, {book, "uno", out});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "run touch preso\nmessage: Impossibile eseguire:\\n\\n \"touch\"\n");
  // This has to be checked before the second run, which creates the file. The refusal does not
  // stop the rendering, so the picture is still expected.
  EXPECT_FALSE(std::ifstream(taken).good()) << "the program ran without --allow-run";
  EXPECT_TRUE(std::ifstream(out).good());

  r = runCommand(nuvrabook::renderCommand, {book, "uno", out, "--allow-run"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "run touch preso\n");
  EXPECT_TRUE(std::ifstream(taken).good()) << "--allow-run starts it";
}

TEST(Render, FailsWithoutWritingForAPageOrBookThatIsNotThere) {
  testlib::BookDir dir;
  writeBook(dir);
  const std::string out = dir.path() + "/x.ppm";
  auto r = runCommand(nuvrabook::renderCommand, {dir.path() + "/prova.nvb", "tre", out});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no page tre"), std::string::npos) << r.err;
  // The next run uses the same output path, which works because neither of the two may create the
  // file.
  EXPECT_FALSE(std::ifstream(out).good());

  r = runCommand(nuvrabook::renderCommand, {dir.path() + "/altro.nvb", "uno", out});
  EXPECT_EQ(r.status, 1);
  // A missing book is reported by the reader's message box on the normal output, while a missing
  // page is named in the error output.
  EXPECT_EQ(r.out, "message: Non trovo il libro \"altro.nvb\"\n");
  EXPECT_FALSE(std::ifstream(out).good());

  r = runCommand(nuvrabook::renderCommand, {dir.path() + "/prova.nvb", "uno"});
  EXPECT_EQ(r.status, 1);
}

}  // namespace
}  // namespace nuvrabook
