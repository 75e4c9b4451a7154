/*
 * Packs a good two-member book with the tool, overwrites chosen bytes of it and runs unpack or
 * list on the result. Keys that are not plain file names, keys that collide and damaged offsets or
 * lengths must end in status 1 with no file written. The cases work in a BookDir through relative
 * paths, and writtenFiles() looks there afterwards for anything that unpack left. Listing is more
 * lenient than unpacking: it shows an odd key in escaped form and succeeds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/book_archive.h"
#include "testlib/book_dir.h"
#include "testlib/container_bytes.h"
#include "tool_run.h"
#include "tools/nuvrabook_commands.h"

namespace nuvrabook {
namespace {

namespace bf = nuvra::book_format;
namespace fs = std::filesystem;
using testlib::BookDir;

using testlib::getUint32;
using testlib::putUint32;

// A book of two members packed by the tool, with helpers to reach its directory.
struct PackedBook {
  std::string bytes;
  // Made anew from the current bytes on each call, so an offset must be taken before an edit that
  // would stop the layout from being read.
  testlib::ContainerLayout layout() const { return {bytes}; }
  size_t directory() const { return layout().directory(); }
  size_t entry(int i) const { return layout().entry(i); }
  size_t member(int i) const { return layout().member(i); }
};

// The members come out in name order: entry 0 is aaaaaaaa.crd with 5 bytes and entry 1 is
// bbbbbbbb.pcx with 6. The tests rely on these indices. Call it only with a BookDir alive, since
// it creates src and good.nvb in the current directory.
PackedBook packTwoMembers() {
  fs::create_directory("src");
  EXPECT_TRUE(writeFile("src/aaaaaaaa.crd", "first"));
  EXPECT_TRUE(writeFile("src/bbbbbbbb.pcx", "second"));
  EXPECT_EQ(runCommand(nuvrabook::packCommand, {"src", "good.nvb"}).status, 0);
  return PackedBook{readFile("good.nvb")};
}

// Everything under the temporary directory except the sources and the books.
std::vector<std::string> writtenFiles() {
  std::vector<std::string> files;
  // Iterating from "." yields paths that begin with "./", which is why the source folder is
  // compared as "./src".
  for (const auto& e : fs::recursive_directory_iterator("."))
    if (e.is_regular_file() && e.path().parent_path() != "./src" && e.path().extension() != ".nvb")
      files.push_back(e.path().string());
  return files;
}

TEST(Unpack, HostileKeysAreRefusedAndNothingIsWritten) {
  struct Case {
    const char* what;
    std::string key;  // all 12 bytes
  };
  // A key is an 8-byte base padded with spaces, a 3-byte extension and a closing NUL. The explicit
  // length 12 keeps that NUL, which a plain C string conversion would drop.
  const Case cases[] = {
      {"a slash", std::string("../evil crd\0", 12)},
      {"a parent step", std::string("..      crd\0", 12)},
      {"a backslash", std::string("a\\b     crd\0", 12)},
      {"a drive colon", std::string("c:boot  crd\0", 12)},
      {"a dot in the base", std::string("a.b     crd\0", 12)},
      {"a control byte", std::string("ab\x1b     crd\0", 12)},
      {"a space inside the base", std::string("a b     crd\0", 12)},
      {"an empty base", std::string("        crd\0", 12)},
      {"no closing NUL", std::string("aaaaaaaacrdx", 12)},
      {"a byte above ASCII", std::string("caf\x82    crd\0", 12)},
  };
  for (const Case& c : cases) {
    BookDir tmp;
    PackedBook book = packTwoMembers();
    ASSERT_EQ(c.key.size(), bf::kKeySize);
    // The new key is as long as the old one, so the offsets and lengths in the book stay valid and
    // only the name can cause the refusal.
    book.bytes.replace(book.entry(1), bf::kKeySize, c.key);
    ASSERT_TRUE(writeFile("hostile.nvb", book.bytes));

    const auto result = runCommand(nuvrabook::unpackCommand, {"hostile.nvb", "out"});
    EXPECT_EQ(result.status, 1) << c.what;
    EXPECT_NE(result.err.find("not a plain file name"), std::string::npos) << result.err;
    EXPECT_EQ(writtenFiles(), std::vector<std::string>()) << c.what;
  }
}

TEST(Unpack, TwoKeysNamingOneFileAreRefused) {
  BookDir tmp;
  PackedBook book = packTwoMembers();
  // This key differs from entry 0 only in case. Both are plain names, so the refusal comes from
  // the pair and not from either key alone.
  book.bytes.replace(book.entry(1), bf::kKeySize, std::string("AAAAAAAAcrd\0", 12));
  ASSERT_TRUE(writeFile("twice.nvb", book.bytes));
  const auto result = runCommand(nuvrabook::unpackCommand, {"twice.nvb", "out"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(writtenFiles(), std::vector<std::string>());
}

// Damaged containers are reported by list and unpack alike, never read past.
TEST(Unpack, DamagedContainersAreReported) {
  struct Case {
    const char* what;
    void (*damage)(PackedBook&);
    const char* message;
  };
  // The 0x1A byte ends the leading text; the directory offset follows at +1 and the magic at +5.
  // The directory starts with its count, so writing 0x40 there turns 2 members into 64. Each entry
  // holds a key and then the member's offset, and a member starts with a length that counts its
  // own 4 bytes, which makes 3 too small.
  const Case cases[] = {
      {"no end-of-text byte", [](PackedBook& b) { b.bytes = "just text"; }, "not a Nuvra book"},
      {"a wrong magic", [](PackedBook& b) { b.bytes[b.bytes.find('\x1a') + 5] = 'X'; },
       "not a Nuvra book"},
      {"a directory past the end",
       [](PackedBook& b) { putUint32(b.bytes, b.bytes.find('\x1a') + 1, 0x7FFFFFF0); },
       "directory"},
      {"more entries than bytes", [](PackedBook& b) { b.bytes[b.directory()] = '\x40'; },
       "directory of 64 members"},
      {"a member past the end",
       [](PackedBook& b) { putUint32(b.bytes, b.entry(1) + bf::kKeySize, 0xFFFFFF00); },
       "member 1"},
      {"a length beyond the file", [](PackedBook& b) { putUint32(b.bytes, b.member(1), 1000); },
       "member 1"},
      {"a length below its own field", [](PackedBook& b) { putUint32(b.bytes, b.member(0), 3); },
       "member 0"},
      {"a file cut short", [](PackedBook& b) { b.bytes.resize(b.bytes.size() - 1); }, "member 1"},
  };
  for (const Case& c : cases) {
    BookDir tmp;
    PackedBook book = packTwoMembers();
    c.damage(book);
    ASSERT_TRUE(writeFile("bad.nvb", book.bytes));
    // Both commands must give the same message, and the empty output shows that list prints no
    // member before it finds the damage.
    for (const nuvrabook::Subcommand* command :
         {&nuvrabook::listCommand, &nuvrabook::unpackCommand}) {
      const auto result = command == &nuvrabook::listCommand
                              ? runCommand(*command, {"bad.nvb"})
                              : runCommand(*command, {"bad.nvb", "out"});
      EXPECT_EQ(result.status, 1) << c.what << " / " << command->name;
      EXPECT_EQ(result.out, "") << c.what;
      EXPECT_NE(result.err.find(c.message), std::string::npos) << c.what << ": " << result.err;
    }
    // The member 1 cases matter most here: member 0 is intact, yet it must not be written either.
    EXPECT_EQ(writtenFiles(), std::vector<std::string>()) << c.what;
  }
}

TEST(List, ShowsAHostileKeyEscapedAndAMissingFileIsAnError) {
  BookDir tmp;
  PackedBook book = packTwoMembers();
  // The key holds ESC, "[2J", four spaces, "crd" and NUL, 12 bytes in all. Its control bytes must
  // print as \x1B and \x00, so that a listing cannot send commands to the terminal.
  book.bytes.replace(book.entry(1), bf::kKeySize, std::string("\x1b[2J    crd\0", 12));
  ASSERT_TRUE(writeFile("odd.nvb", book.bytes));
  const auto list = runCommand(nuvrabook::listCommand, {"odd.nvb"});
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(list.out, "aaaaaaaa.crd\t5\n\\x1B[2J    crd\\x00\t6\n");

  const auto missing = runCommand(nuvrabook::listCommand, {"none.nvb"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("none.nvb"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace nuvrabook
