/*
 * Runs the pack command on small source folders and checks the exit status, the messages and the
 * book that results. A typical test opens a temporary BookDir, fills src through makeTree and
 * packs it, then reads the book back with the list and unpack commands or the reader's own archive
 * functions. The later tests cover text encoding, the link between the folder's files and the
 * book's name, the files left out, and what happens to a book already standing at the output path.
 * The file names are relative, so the BookDir has to be made before anything is written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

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
  // Makes one level of folder, so the parent of dir must be there already. A failed ASSERT below
  // returns from this helper alone: the test is marked as failed but goes on with whatever files
  // were written.
  fs::create_directory(dir);
  for (const auto& [name, bytes] : files)
    ASSERT_TRUE(writeFile(dir + "/" + name, bytes)) << name;
}

TEST(Pack, ListAndUnpackGiveBackEveryFileSortedInLowerCase) {
  BookDir tmp;
  // The explicit length matters for demo.ver below: a plain literal that starts with a zero byte
  // would give an empty string, and the member would have 0 bytes instead of 4.
  makeTree("src", {{"Zeta.PCX", std::string("\x0a\x05\x01\x1a\xff", 5)},
                   {"intro.crd", "-R@10,20\n\"Ciao\n"},
                   {"DEMO.GLB", "\"Titolo\n"},
                   {"demo.ver", std::string("\x00\x00\x02\x02", 4)},
                   {"empty.crd", ""},
                   {"notes", "no extension\n"}});
  fs::create_directory("src/subdir");  // directories are not members

  const auto pack = runCommand(nuvrabook::packCommand, {"src", "demo.nvb"});
  ASSERT_EQ(pack.status, 0) << pack.err;

  const auto list = runCommand(nuvrabook::listCommand, {"demo.nvb"});
  ASSERT_EQ(list.status, 0) << list.err;
  // Each line is name, tab, size in bytes. The sizes are those of the sources, so line ends were
  // not rewritten: intro.crd is 9 bytes for its first line and 6 for its second, 15 in all.
  EXPECT_EQ(list.out,
            "demo.glb\t8\n"
            "demo.ver\t4\n"
            "empty.crd\t0\n"
            "intro.crd\t15\n"
            "notes\t13\n"
            "zeta.pcx\t5\n");

  // The reader's own lookup finds the members under their keys.
  nuvra::BookArchive archive;
  ASSERT_EQ(nuvra::openArchive(archive, "demo"), nuvra::OpenArchiveResult::Opened);
  EXPECT_EQ(archive.memberCount, 6);
  nuvra::BookMember member;
  // The name and extension are passed apart and in another case than the stored intro.crd, so this
  // also checks that the lookup ignores case. The 15 bytes between start and end must agree with
  // the size listed above.
  ASSERT_NE(nuvra::openMember(member, archive, "Intro", ".CRD"), nullptr);
  EXPECT_EQ(member.end - member.start, 15u);
  nuvra::closeMember(member);
  nuvra::closeArchive(archive);

  // Neither out nor out/copy exists yet, so unpack has to make both levels itself.
  const auto unpack = runCommand(nuvrabook::unpackCommand, {"demo.nvb", "out/copy"});
  ASSERT_EQ(unpack.status, 0) << unpack.err;
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"zeta.pcx", "src/Zeta.PCX"}, {"intro.crd", "src/intro.crd"}, {"demo.glb", "src/DEMO.GLB"},
      {"demo.ver", "src/demo.ver"}, {"empty.crd", "src/empty.crd"}, {"notes", "src/notes"}};
  for (const auto& [copy, original] : expected) {
    ASSERT_TRUE(fs::is_regular_file("out/copy/" + copy)) << copy;
    EXPECT_EQ(readFile("out/copy/" + copy), readFile(original)) << copy;
  }
  // The loop proves that the six members are there; the count proves that nothing else was
  // written, such as an entry for subdir.
  EXPECT_EQ(std::distance(fs::directory_iterator("out/copy"), fs::directory_iterator()), 6);
}

TEST(Pack, FreeTextIsOneLineNamingTheBook) {
  BookDir tmp;
  makeTree("src", {{"a.crd", "=\n"}});
  ASSERT_EQ(runCommand(nuvrabook::packCommand, {"src", "storia.nvb"}).status, 0);
  const std::string book = readFile("storia.nvb");
  // The free text is what comes before the first 0x1A byte of the book.
  const std::string freeText = book.substr(0, book.find('\x1a'));
  EXPECT_NE(freeText.find("\"Storia\""), std::string::npos) << freeText;
  // The first newline is also the last character, so there is exactly one line. With an empty text
  // both sides would wrap to npos and agree, which is why the check for the name has to stay
  // beside this one.
  EXPECT_EQ(freeText.find('\n'), freeText.size() - 1) << freeText;
}

TEST(Pack, NamesThatDoNotFitAMemberAreErrorsNamingTheFile) {
  // Each name breaks a rule in its own way: 11 letters before the dot, an extension of 4 letters,
  // two dots, a space, a dot with nothing after it, a semicolon.
  const char* const names[] = {"toolongname.crd", "intro.text", "two.dots.crd",
                               "sp ace.crd",      "noext.",     "semi;c.crd"};
  for (const char* name : names) {
    // A new directory for each name, so that the sources of one round cannot cause the error
    // expected in the next. The valid good.crd shows that one bad name stops the whole pack.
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
  // Both names become intro.crd in lower case. The test needs a file system that tells case apart,
  // or the second file would overwrite the first.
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

// Packs src into demo.nvb with the options and gives back the member as packed.
std::string packedMember(const std::string& member, const std::vector<std::string>& options) {
  std::vector<std::string> args = {"src", "demo.nvb"};
  args.insert(args.end(), options.begin(), options.end());
  std::ostringstream out, err;
  ToolIo io{out, err};
  EXPECT_EQ(packCommand.run(args, io), 0) << err.str();
  // Members left from an earlier call must go, or a file from the last unpack could be read as the
  // result of this one.
  fs::remove_all("unpacked");
  EXPECT_EQ(runCommand(unpackCommand, {"demo.nvb", "unpacked"}).status, 0);
  return readFile("unpacked/" + member);
}

TEST(PackEncoding, Utf8IsDetectedAndConvertedAndEverythingElseIsCodePage437) {
  const std::string utf8 = "\"Citt\xC3\xA0 \xC3\xA8 cos\xC3\xAC\r\n:showMsg \xE2\x94\x80\n";
  // The same text in code page 437: C3 A0 becomes 85, C3 A8 becomes 8A, C3 AC becomes 8D, and the
  // three bytes E2 94 80 become the single C4. The CR LF and the bare LF both stay as they are.
  const std::string cp437 = "\"Citt\x85 \x8a cos\x8d\r\n:showMsg \xC4\n";
  struct Case {
    const char* what;
    std::string source;
    std::vector<std::string> options;
    std::string packed;
  };
  const Case cases[] = {
      {"UTF-8 is detected", utf8, {}, cp437},
      {"a byte-order mark is dropped", "\xEF\xBB\xBF" + utf8, {}, cp437},
      {"--utf8 says so", utf8, {"--utf8"}, cp437},
      {"bytes that are not UTF-8 are code page 437", cp437, {}, cp437},
      {"ASCII is both", "\"plain\n", {}, "\"plain\n"},
      {"--cp437 keeps even valid UTF-8", utf8, {"--cp437"}, utf8},
      // One ambiguous pair: 0xC3 0xA0 is valid UTF-8 for U+00E0; --cp437 keeps
      // it as the two characters it is in code page 437.
      {"--cp437 keeps a byte-order mark", "\xEF\xBB\xBF\"x\n", {"--cp437"}, "\xEF\xBB\xBF\"x\n"},
  };
  for (const Case& c : cases) {
    BookDir tmp;
    // foto.pcx holds the same UTF-8 bytes as the text, so a conversion applied to pictures too
    // would show up as a change.
    makeTree("src", {{"demo.pgx", "intro\n"}, {"intro.crd", c.source}, {"foto.pcx", utf8}});
    EXPECT_EQ(packedMember("intro.crd", c.options), c.packed) << c.what;
    // Reads the folder that packedMember has just unpacked, so it must come after that call.
    EXPECT_EQ(readFile("unpacked/foto.pcx"), utf8) << c.what << ": pictures keep their bytes";
  }
}

TEST(PackEncoding, ConversionIsPerFileAndCountedInTheSummary) {
  BookDir tmp;
  // One file of each sort: demo.pgx is UTF-8 and is converted (C3 B9 to 97), a.crd has a lone 85
  // that is not UTF-8 and stays, and b.crd is ASCII. The summary therefore counts 1 converted file
  // among 3 members.
  makeTree("src", {{"demo.pgx", "pag\xC3\xB9\n"}, {"a.crd", "\"\x85\n"}, {"b.crd", "\"ok\n"}});
  const auto pack = runCommand(packCommand, {"src", "demo.nvb"});
  ASSERT_EQ(pack.status, 0) << pack.err;
  EXPECT_EQ(pack.out, "demo.nvb: 3 members (1 text file from UTF-8)\n");
  ASSERT_EQ(runCommand(unpackCommand, {"demo.nvb", "out"}).status, 0);
  EXPECT_EQ(readFile("out/demo.pgx"), "pag\x97\n");
  EXPECT_EQ(readFile("out/a.crd"), "\"\x85\n");
}

TEST(PackEncoding, ACharacterWithoutAFormIsNamedWithItsLineAndColumn) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> options;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"euro.crd",
       "=\n-R\n\"Costa 5 \xE2\x82\xAC\n",
       {},
       {"src/euro.crd:3:10:", "\"\xE2\x82\xAC\"", "U+20AC"}},
      {"demo.glb", "\xF0\x9F\x98\x80 no\n", {}, {"src/demo.glb:1:1:", "U+1F600"}},
      // Past a character of two bytes the column counts characters, not bytes.
      {"last.crd",
       "=\n\n\"fin\xC3\xA9\n\"\xC3\xA0\xE2\x84\xA2",
       {},
       {"src/last.crd:4:3:", "U+2122"}},
      // Forced UTF-8: code page 437 bytes are named as bytes.
      {"demo.pgx", "intro\ncap\x85\n", {"--utf8"}, {"src/demo.pgx:2:4:", "\\x85 is not UTF-8"}},
  };
  for (const Case& c : cases) {
    BookDir tmp;
    makeTree("src", {{"ok.crd", "=\n"}, {c.name, c.text}});
    std::vector<std::string> args = {"src", "demo.nvb"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    std::ostringstream out, err;
    ToolIo io{out, err};
    EXPECT_EQ(packCommand.run(args, io), 1) << c.name;
    for (const std::string& words : c.said)
      EXPECT_NE(err.str().find(words), std::string::npos) << words << " not in " << err.str();
    EXPECT_FALSE(fs::exists("demo.nvb")) << c.name;
  }
}

TEST(PackEncoding, Utf8AndCp437ExcludeEachOther) {
  BookDir tmp;
  makeTree("src", {{"a.crd", "=\n"}});
  const auto result = runCommand(packCommand, {"src", "a.nvb", "--utf8", "--cp437"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("exclude"), std::string::npos) << result.err;
  EXPECT_FALSE(fs::exists("a.nvb"));
}

TEST(PackBookName, TheBookFileMustBeNamedLikeTheFolderOfBookFiles) {
  struct Case {
    std::vector<std::string> files;  // each with a card
    const char* output;
    const char* suggested;  // nothing: packed
  };
  // The .ver, .pgx and .glb files name the book; a .crd does not. Names are compared without case
  // and by their first 8 letters, so adventures.nvb fits adventur while advent.nvb does not. When
  // the files disagree, as one.pgx and two.ver do, the message offers both names.
  const Case cases[] = {
      {{"hello.ver", "hello.pgx", "hello.glb"}, "hello.nvb", nullptr},
      {{"hello.ver", "hello.pgx"}, "out/HELLO.NVB", nullptr},         // names are in lower case
      {{"adventur.ver", "adventur.pgx"}, "adventures.nvb", nullptr},  // its first 8 letters
      {{"card.crd"}, "anything.nvb", nullptr},                        // nothing names the book
      {{"hello.ver", "hello.pgx"}, "story.nvb", "hello.nvb"},
      {{"hello.glb"}, "story.nvb", "hello.nvb"},
      {{"adventur.ver", "adventur.pgx"}, "advent.nvb", "adventur.nvb"},
      {{"one.pgx", "two.ver"}, "three.nvb", "one.nvb or two.nvb"},
  };
  for (const Case& c : cases) {
    BookDir tmp;
    fs::create_directory("out");
    std::vector<std::pair<std::string, std::string>> tree = {{"start.crd", "=\n"}};
    for (const std::string& file : c.files)
      tree.emplace_back(file, "x\n");
    makeTree("src", tree);
    const auto result = runCommand(packCommand, {"src", c.output});
    if (c.suggested == nullptr) {
      EXPECT_EQ(result.status, 0) << c.output << ": " << result.err;
      EXPECT_TRUE(fs::exists(c.output)) << c.output;
      continue;
    }
    EXPECT_EQ(result.status, 1) << c.output;
    EXPECT_NE(result.err.find(std::string("write the book as ") + c.suggested), std::string::npos)
        << result.err;
    // The message must also point at a file that gave the book its name, here the first of the
    // case.
    EXPECT_NE(result.err.find("src/" + c.files[0]), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(c.output)) << c.output;
  }
}

TEST(PackLeavesOut, HiddenFilesBackupsBooksAndReadingRecordsSayingSo) {
  BookDir tmp;
  makeTree("src", {{"demo.pgx", "start\n"},
                   {"start.crd", "=\n"},
                   {"start.crd~", "old"},
                   {"#start.crd#", "autosave"},
                   {"start.bak", "old"},
                   {".hidden", "x"},
                   {".start.crd.swp", "swap"},
                   {"demo.nvb", "a book packed into the folder before"},
                   {"demo.ilr", "a reading record"},
                   {"README.txt", "notes"},
                   {"readme", "notes"}});
  // Packed into its own folder, as from inside it: the new book is left out next time.
  ASSERT_EQ(runCommand(packCommand, {"src", "src/demo.nvb"}).status, 0);
  // The first pack put a real book where the placeholder text stood, so this second one meets its
  // own earlier output among the sources.
  const auto again = runCommand(packCommand, {"src", "src/demo.nvb"});
  ASSERT_EQ(again.status, 0) << again.err;
  for (const char* left :
       {"start.crd~ (an editor's backup)", "#start.crd# (an editor's backup)",
        "start.bak (an editor's backup)", ".hidden (a hidden file)",
        ".start.crd.swp (a hidden file)", "demo.nvb (a book)", "demo.ilr (a reading record)",
        "README.txt (a note for the author)", "readme (a note for the author)"})
    EXPECT_NE(again.out.find(std::string("left out src/") + left), std::string::npos)
        << left << " not in " << again.out;
  // Of the 11 source files the 2 that belong to the book are packed. The other 9 are reported and
  // skipped without making the pack fail.
  const auto list = runCommand(listCommand, {"src/demo.nvb"});
  EXPECT_EQ(list.out, "demo.pgx\t6\nstart.crd\t2\n");
}

// A book whose sources have a fault: the text of the card cannot be shown.
void breakTheSources() {
  // Overwrites the card in an existing src. The euro sign has no form in code page 437, so the
  // folder is still found and still names the book demo, but the pack fails on the text.
  ASSERT_TRUE(writeFile("src/start.crd", "-R\n\"5 \xE2\x82\xAC\n"));
}

TEST(PackWrite, AFailedPackLeavesNoBookThatLooksFresh) {
  BookDir tmp;
  makeTree("src", {{"demo.pgx", "start\n"}, {"start.crd", "=\n"}});
  ASSERT_EQ(runCommand(packCommand, {"src", "demo.nvb"}).status, 0);
  ASSERT_TRUE(fs::exists("demo.nvb"));

  // The book made before no longer matches its sources: it goes, and the
  // author is told, so that nobody reads the old pages as the new ones.
  breakTheSources();
  const auto failed = runCommand(packCommand, {"src", "demo.nvb"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_FALSE(fs::exists("demo.nvb"));
  EXPECT_NE(failed.err.find("demo.nvb: removed the book packed before"), std::string::npos)
      << failed.err;

  // What the output names and is not a book is never removed.
  ASSERT_TRUE(writeFile("notes.txt", "the author's notes"));
  // The sources are still broken here, so this pack fails as the one before did, with a file at
  // the output path that must survive.
  EXPECT_EQ(runCommand(packCommand, {"src", "notes.txt"}).status, 1);
  EXPECT_EQ(readFile("notes.txt"), "the author's notes");

  // Wrong arguments try nothing and remove nothing.
  ASSERT_TRUE(writeFile("src/start.crd", "=\n"));
  // The failed pack above removed demo.nvb, so it is made again from the mended card for the
  // checks that follow.
  ASSERT_EQ(runCommand(packCommand, {"src", "demo.nvb"}).status, 0);
  EXPECT_EQ(runCommand(packCommand, {"src", "demo.nvb", "--latin1"}).status, 1);
  EXPECT_TRUE(fs::exists("demo.nvb"));
  // Nor does a folder that is not there, or a book the folder is not: they
  // say nothing of the book that is.
  EXPECT_EQ(runCommand(packCommand, {"scr", "demo.nvb"}).status, 1);
  EXPECT_TRUE(fs::exists("demo.nvb"));
  fs::copy_file("demo.nvb", "other.nvb");
  // other.nvb is a real book, but src names its book demo. The wrong name is refused, and that
  // refusal must not count as a reason to remove the file.
  EXPECT_EQ(runCommand(packCommand, {"src", "other.nvb"}).status, 1);
  EXPECT_TRUE(fs::exists("other.nvb"));
}

TEST(PackWrite, TheBookIsRenamedIntoPlaceWholeAndNoTemporaryFileStays) {
  BookDir tmp;
  // The large card makes the first book far longer than the second, so a new book written over the
  // old one without cutting it off would keep the old length.
  makeTree("src", {{"demo.pgx", "start\n"}, {"start.crd", std::string(100000, '=')}});
  ASSERT_EQ(runCommand(packCommand, {"src", "demo.nvb"}).status, 0);
  const std::string first = readFile("demo.nvb");
  ASSERT_TRUE(writeFile("src/start.crd", "=\n"));
  ASSERT_EQ(runCommand(packCommand, {"src", "demo.nvb"}).status, 0);
  const std::string second = readFile("demo.nvb");
  EXPECT_LT(second.size(), first.size());  // the new book whole, nothing of the old one
  EXPECT_EQ(runCommand(listCommand, {"demo.nvb"}).out, "demo.pgx\t6\nstart.crd\t2\n");
  // Packed again, the book keeps the permissions its owner gave it.
  const auto shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                      fs::perms::group_write | fs::perms::others_read;
  fs::permissions("demo.nvb", shared);
  ASSERT_EQ(runCommand(packCommand, {"src", "demo.nvb"}).status, 0);
  // The mode is 0664. A file created afresh under the common umask of 022 would have 0644, so the
  // permissions have to be carried over from the book being replaced.
  EXPECT_EQ(fs::status("demo.nvb").permissions(), shared);

  // A place that cannot take the book: a folder of that name. The temporary
  // file beside it is gone again.
  fs::create_directories("taken/demo.nvb");
  // A file cannot be renamed over a directory, so the pack fails at its last step, when the
  // temporary file has already been written.
  const auto failed = runCommand(packCommand, {"src", "taken/demo.nvb"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("taken/demo.nvb: cannot be written"), std::string::npos) << failed.err;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator("taken"))
    names.push_back(entry.path().filename().string());
  // Just the folder itself is left in taken; a forgotten temporary file would appear here as a
  // second name.
  EXPECT_EQ(names, std::vector<std::string>{"demo.nvb"});
  EXPECT_TRUE(fs::is_directory("taken/demo.nvb"));
}

}  // namespace
}  // namespace nuvrabook
