#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testlib/book_dir.h"
#include "tool_run.h"
#include "tools/nuvrabook_commands.h"

namespace nuvrabook {
namespace {

namespace fs = std::filesystem;
using testlib::BookDir;

// A source tree in the temporary directory, one file per entry.
void makeTree(const std::string& dir,
              const std::vector<std::pair<std::string, std::string>>& files) {
  fs::create_directory(dir);
  for (const auto& [name, bytes] : files)
    ASSERT_TRUE(writeFile(dir + "/" + name, bytes)) << name;
}

TEST(Pack, ListAndUnpackGiveBackEveryFileSortedInLowerCase) {
  BookDir tmp;
  makeTree("src", {{"Zeta.PCX", std::string("\x0a\x05\x01\x1a\xff", 5)},
                   {"intro.crd", "-R@10,20\n\"Ciao\n"},
                   {"DEMO.GLB", "\"Titolo\n"},
                   {"demo.ver", std::string("\x00\x00\x02\x02", 4)},
                   {"empty.crd", ""},
                   {"readme", "no extension\n"}});
  fs::create_directory("src/subdir");  // directories are not members

  const auto pack = runCommand(nuvrabook::packCommand, {"src", "book.nvb"});
  ASSERT_EQ(pack.status, 0) << pack.err;

  const auto list = runCommand(nuvrabook::listCommand, {"book.nvb"});
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(list.out,
            "demo.glb\t8\n"
            "demo.ver\t4\n"
            "empty.crd\t0\n"
            "intro.crd\t15\n"
            "readme\t13\n"
            "zeta.pcx\t5\n");

  // The reader's own lookup finds the members under their keys.
  nuvra::BookArchive archive;
  ASSERT_EQ(nuvra::openArchive(archive, "book"), nuvra::OpenArchiveResult::Opened);
  EXPECT_EQ(archive.memberCount, 6);
  nuvra::BookMember member;
  ASSERT_NE(nuvra::openMember(member, archive, "Intro", ".CRD"), nullptr);
  EXPECT_EQ(member.end - member.start, 15u);
  nuvra::closeMember(member);
  nuvra::closeArchive(archive);

  const auto unpack = runCommand(nuvrabook::unpackCommand, {"book.nvb", "out/copy"});
  ASSERT_EQ(unpack.status, 0) << unpack.err;
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"zeta.pcx", "src/Zeta.PCX"}, {"intro.crd", "src/intro.crd"}, {"demo.glb", "src/DEMO.GLB"},
      {"demo.ver", "src/demo.ver"}, {"empty.crd", "src/empty.crd"}, {"readme", "src/readme"}};
  for (const auto& [copy, original] : expected) {
    ASSERT_TRUE(fs::is_regular_file("out/copy/" + copy)) << copy;
    EXPECT_EQ(readFile("out/copy/" + copy), readFile(original)) << copy;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator("out/copy"), fs::directory_iterator()), 6);
}

TEST(Pack, FreeTextIsOneLineNamingTheBook) {
  BookDir tmp;
  makeTree("src", {{"a.crd", "=\n"}});
  ASSERT_EQ(runCommand(nuvrabook::packCommand, {"src", "storia.nvb"}).status, 0);
  const std::string book = readFile("storia.nvb");
  const std::string freeText = book.substr(0, book.find('\x1a'));
  EXPECT_NE(freeText.find("\"Storia\""), std::string::npos) << freeText;
  EXPECT_EQ(freeText.find('\n'), freeText.size() - 1) << freeText;
}

TEST(Pack, NamesThatDoNotFitAMemberAreErrorsNamingTheFile) {
  const char* const names[] = {"toolongname.crd", "intro.text", ".hidden",   "two.dots.crd",
                               "sp ace.crd",      "noext.",     "semi;c.crd"};
  for (const char* name : names) {
    BookDir tmp;
    makeTree("src", {{"good.crd", "=\n"}, {name, "x"}});
    const auto result = runCommand(nuvrabook::packCommand, {"src", "book.nvb"});
    EXPECT_EQ(result.status, 1) << name;
    EXPECT_NE(result.err.find(std::string("src/") + name), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists("book.nvb")) << name;
  }
}

TEST(Pack, TwoFilesOfOneKeyAreRefused) {
  BookDir tmp;
  makeTree("src", {{"Intro.crd", "one"}, {"intro.CRD", "two"}});
  const auto result = runCommand(nuvrabook::packCommand, {"src", "book.nvb"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("Intro.crd"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("intro.CRD"), std::string::npos) << result.err;
}

TEST(Pack, WrongArgumentsAndMissingDirectory) {
  BookDir tmp;
  EXPECT_EQ(runCommand(nuvrabook::packCommand, {"src"}).status, 1);
  EXPECT_EQ(runCommand(nuvrabook::packCommand, {"src", "b.nvb", "--latin1"}).status, 1);
  const auto missing = runCommand(nuvrabook::packCommand, {"nothere", "b.nvb"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("nothere"), std::string::npos) << missing.err;
}

TEST(PackUtf8, TextMembersBecomeCodePage437AndOthersStayAsTheyAre) {
  BookDir tmp;
  const std::string utf8 = "\"Citt\xC3\xA0 \xC3\xA8 cos\xC3\xAC\r\n:showMsg \xE2\x94\x80\n";
  makeTree("src", {{"demo.glb", "\xEF\xBB\xBF" + utf8},
                   {"demo.pgx", "pag\xC3\xB9\n"},
                   {"intro.crd", utf8},
                   {"foto.pcx", utf8}});
  ASSERT_EQ(runCommand(nuvrabook::packCommand, {"--utf8", "src", "book.nvb"}).status, 0);
  ASSERT_EQ(runCommand(nuvrabook::unpackCommand, {"book.nvb", "out"}).status, 0);
  const std::string cp437 = "\"Citt\x85 \x8a cos\x8d\r\n:showMsg \xC4\n";
  EXPECT_EQ(readFile("out/demo.glb"), cp437);  // the byte-order mark is dropped
  EXPECT_EQ(readFile("out/intro.crd"), cp437);
  EXPECT_EQ(readFile("out/demo.pgx"), "pag\x97\n");
  EXPECT_EQ(readFile("out/foto.pcx"), utf8);

  // Without the option every member keeps its bytes.
  ASSERT_EQ(runCommand(nuvrabook::packCommand, {"src", "raw.nvb"}).status, 0);
  ASSERT_EQ(runCommand(nuvrabook::unpackCommand, {"raw.nvb", "raw"}).status, 0);
  EXPECT_EQ(readFile("raw/intro.crd"), utf8);
}

TEST(PackUtf8, CharacterWithoutAFormNamesFileAndLine) {
  struct Case {
    const char* name;
    std::string text;
    const char* where;
  };
  const Case cases[] = {
      {"euro.crd", "=\n-R\n\"Costa 5 \xE2\x82\xAC\n", "src/euro.crd:3:"},
      {"first.glb", "\xF0\x9F\x98\x80 no\n", "src/first.glb:1:"},
      {"broken.pgx", "intro\ncap1\ncap\xC3\n", "src/broken.pgx:3:"},   // cut UTF-8
      {"last.crd", "=\n\n\"fine\n\"\xE2\x84\xA2", "src/last.crd:4:"},  // no final LF
  };
  for (const Case& c : cases) {
    BookDir tmp;
    makeTree("src", {{"ok.crd", "=\n"}, {c.name, c.text}});
    const auto result = runCommand(nuvrabook::packCommand, {"src", "book.nvb", "--utf8"});
    EXPECT_EQ(result.status, 1) << c.name;
    EXPECT_NE(result.err.find(c.where), std::string::npos)
        << "expected " << c.where << " in " << result.err;
    EXPECT_FALSE(fs::exists("book.nvb")) << c.name;
  }
}

}  // namespace
}  // namespace nuvrabook
