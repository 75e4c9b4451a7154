/*
 * Checks opening a book container, finding members through its directory and reading them, and the
 * use of loose files when no archive is open. Most tests build a container in memory with the
 * writer, some then damage chosen bytes, and the fixture writes the result as storia.nvb and opens
 * it. A member is looked up by a fixed-width lower-case key in a search that depends on sorted
 * entries, and is then read as a stream that stops at the member's own end.
 */
#include "support/book_archive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "support/book_writer.h"
#include "testlib/book_dir.h"
#include "testlib/container_bytes.h"

namespace nuvra {
namespace {

namespace bf = book_format;
using testlib::BookDir;

std::string readAll(pc::Stream& stream) {
  std::string bytes;
  // The character stays an int until it has been compared with kEof; narrowing it first could
  // confuse a data byte with the end.
  for (int c = stream.getc(); c != pc::Stream::kEof; c = stream.getc())
    bytes.push_back(static_cast<char>(c));
  return bytes;
}

std::string keyText(const MemberKey& key) {
  // The size is passed along because the key's last byte is a NUL, which belongs to the
  // comparison.
  return std::string(key.data(), key.size());
}

using testlib::getUint32;
using testlib::putUint32;

// The writer's bytes with helpers to find and edit the directory.
struct Container {
  std::string bytes;
  // Built from the current bytes at each call, so offsets follow whatever an edit has done to
  // them.
  testlib::ContainerLayout layout() const { return {bytes}; }
  uint32_t directory() const { return static_cast<uint32_t>(layout().directory()); }
  size_t entry(int i) const { return layout().entry(i); }
  // Offset of the member's 4-byte length field, which counts itself; the content starts right
  // after it.
  size_t memberStart(int i) const { return layout().member(i); }
};

// The members are added out of order, yet the directory lists them as cap1, intro, storia. Tests
// that edit an entry or a member by index depend on that order.
Container threeMembers() {
  BookWriter writer("Libro di prova\r\nseconda riga\r\n\r\nterza\r\n");
  writer.addMember("storia", ".ver", std::string("\x01\x00\x02\x02", 4));
  writer.addMember("intro", ".crd", "-R 0 0 10 10\r\n");
  writer.addMember("cap1", "crd", "=\r\n:go intro\r\n");
  return {*writer.build()};
}

TEST(MemberKey, PadsCutsAndLowersBothParts) {
  struct Case {
    const char* base;
    const char* extension;
    std::string key;
  };
  // A key is 12 bytes: 8 for the base, padded with spaces or cut, 3 for the extension and a NUL.
  // "Capitolo10" with ".pcxx" becomes "capitolo", "pcx" and the NUL. The dot before the extension
  // is optional.
  const Case cases[] = {
      {"intro", ".crd", std::string("intro   crd\0", 12)},
      {"Intro", ".CRD", std::string("intro   crd\0", 12)},
      {"intro", "crd", std::string("intro   crd\0", 12)},
      {"Capitolo10", ".pcxx", std::string("capitolopcx\0", 12)},
      {"a", "", std::string("a          \0", 12)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(keyText(memberKey(c.base, c.extension)), c.key) << c.base << c.extension;
}

class BookArchiveTest : public ::testing::Test {
 protected:
  void open(const Container& c, OpenArchiveResult expected = OpenArchiveResult::Opened) {
    dir.writeFile("storia.nvb", c.bytes);
    ASSERT_EQ(openArchive(archive, "storia"), expected);
  }
  // Also runs after tests that closed the archive themselves or never got it open; closing one
  // that is not open is accepted.
  void TearDown() override { closeArchive(archive); }

  BookDir dir;
  BookArchive archive;
};

TEST_F(BookArchiveTest, MembersAreFoundUnderAnyCaseAndReadExactly) {
  open(threeMembers());
  EXPECT_STREQ(archive.fileName.data(), "storia.nvb");
  EXPECT_EQ(archive.memberCount, 3);
  struct Case {
    const char* base;
    const char* extension;
    std::string content;
  };
  const Case cases[] = {
      {"intro", ".crd", "-R 0 0 10 10\r\n"},
      {"INTRO", ".CRD", "-R 0 0 10 10\r\n"},
      {"Cap1", "crd", "=\r\n:go intro\r\n"},
      {"storia", ".ver", std::string("\x01\x00\x02\x02", 4)},
  };
  for (const Case& c : cases) {
    BookMember member;
    pc::Stream* stream = openMember(member, archive, c.base, c.extension);
    ASSERT_NE(stream, nullptr) << c.base << c.extension;
    EXPECT_FALSE(atMemberEnd(member));
    EXPECT_EQ(readAll(*stream), c.content) << c.base << c.extension;
    EXPECT_TRUE(atMemberEnd(member));
    EXPECT_EQ(closeMember(member), 1);
  }
}

TEST_F(BookArchiveTest, OpenMembersKeepTheirOwnPositions) {
  open(threeMembers());
  BookMember first, second;
  pc::Stream* a = openMember(first, archive, "intro", ".crd");
  pc::Stream* b = openMember(second, archive, "cap1", ".crd");
  ASSERT_TRUE(a && b);
  // The reads alternate between the two members. With one position shared through the archive, the
  // second read from intro would not give 'R'.
  EXPECT_EQ(a->getc(), '-');
  EXPECT_EQ(b->getc(), '=');
  EXPECT_EQ(a->getc(), 'R');
  EXPECT_EQ(closeMember(first), 1);
  EXPECT_EQ(b->getc(), '\r');
  EXPECT_EQ(closeMember(first), 0) << "a closed member reports 0";
}

TEST_F(BookArchiveTest, MissingNamesAreNotFound) {
  open(threeMembers());
  BookMember member;
  for (const char* base : {"", "intr", "intro2", "cap"})
    EXPECT_EQ(openMember(member, archive, base, ".crd"), nullptr) << base;
  EXPECT_EQ(openMember(member, archive, "intro", ".pcx"), nullptr);
  // A failed open leaves the member at its end, so a loop that tests atMemberEnd first reads
  // nothing.
  EXPECT_TRUE(atMemberEnd(member));
}

TEST_F(BookArchiveTest, EmptyMemberIsAtItsEndAtOnce) {
  BookWriter writer;
  writer.addMember("vuoto", ".crd", "");
  Container c{*writer.build()};
  // 4 is the length of a member without content: just the field's own bytes.
  ASSERT_EQ(getUint32(c.bytes, c.memberStart(0)), 4u);
  open(c);
  BookMember member;
  pc::Stream* stream = openMember(member, archive, "vuoto", ".crd");
  ASSERT_NE(stream, nullptr);
  EXPECT_TRUE(atMemberEnd(member));
  EXPECT_EQ(stream->getc(), pc::Stream::kEof);
}

TEST_F(BookArchiveTest, DirectoryNotInLowerCaseSortedOrderFindsNothingOrNotAll) {
  Container upper = threeMembers();
  // Entry 1 is intro: write its key in capitals.
  ASSERT_EQ(upper.bytes.compare(upper.entry(1), 5, "intro"), 0);
  // The lookup lowers the requested name but compares the stored key as it is, so a key in
  // capitals matches neither spelling.
  upper.bytes.replace(upper.entry(1), 5, "INTRO");
  open(upper);
  BookMember member;
  EXPECT_EQ(openMember(member, archive, "INTRO", ".crd"), nullptr);
  EXPECT_EQ(openMember(member, archive, "intro", ".crd"), nullptr);
  closeArchive(archive);

  // Reverse the entries (cap1, intro, storia): the search from the middle goes
  // the wrong way.
  Container reversed = threeMembers();
  const std::string first = reversed.bytes.substr(reversed.entry(0), bf::kEntrySize);
  reversed.bytes.replace(reversed.entry(0), bf::kEntrySize,
                         reversed.bytes.substr(reversed.entry(2), bf::kEntrySize));
  reversed.bytes.replace(reversed.entry(2), bf::kEntrySize, first);
  open(reversed);
  EXPECT_EQ(openMember(member, archive, "cap1", ".crd"), nullptr);
  EXPECT_EQ(openMember(member, archive, "storia", ".ver"), nullptr);
  // The swap leaves intro in the middle, where the search looks first, so it is still found. For
  // cap1 the search turns to the front half, which now holds storia.
  EXPECT_NE(openMember(member, archive, "intro", ".crd"), nullptr);
}

TEST_F(BookArchiveTest, FilesThatAreNotBooks) {
  const Container good = threeMembers();
  std::string badMagic = good.bytes;
  // The end-of-text byte is followed by four bytes of directory position, so offset 5 is the first
  // byte of the signature after them.
  badMagic[badMagic.find('\x1a') + 5] = 'X';
  std::string noEndOfText = "testo senza fine\r\n";
  std::string directoryPastEnd = good.bytes;
  // A directory at the last byte of the file has no room even for its two-byte count.
  putUint32(directoryPastEnd, directoryPastEnd.find('\x1a') + 1,
            static_cast<uint32_t>(good.bytes.size() - 1));
  std::string negativeDirectory = good.bytes;
  // As a signed 32-bit number this is -16, a position before the start of the file.
  putUint32(negativeDirectory, negativeDirectory.find('\x1a') + 1, 0xFFFFFFF0u);
  for (const std::string& bytes : {badMagic, noEndOfText, directoryPastEnd, negativeDirectory}) {
    dir.writeFile("storia.nvb", bytes);
    EXPECT_EQ(openArchive(archive, "storia"), OpenArchiveResult::NotABook);
    EXPECT_FALSE(archive.isOpen());
  }
  EXPECT_EQ(openArchive(archive, "altro"), OpenArchiveResult::NotFound);
  EXPECT_EQ(openArchive(archive, ""), OpenArchiveResult::NotFound);
  EXPECT_EQ(closeArchive(archive), 1);
}

TEST_F(BookArchiveTest, HostileMemberPositionsNeverReadOutsideTheFileOrMember) {
  // Members in key order: cap1 (0), intro (1), storia (2, the last in the
  // file).
  struct Case {
    const char* what;
    void (*edit)(Container&);
    const char* base;
    const char* extension;
    bool found;
    std::string content;
  };
  // A bad position, or a length field that is cut short, makes the open fail. A bad length alone
  // still finds the member and is brought into range: 1 reads as empty, and 0x10000 on the last
  // member yields the 4 bytes the file really has.
  const Case cases[] = {
      {"position past the end",
       [](Container& c) { putUint32(c.bytes, c.entry(1) + bf::kKeySize, 0x7FFFFFF0u); }, "intro",
       ".crd", false, ""},
      {"position inside the directory",
       [](Container& c) { putUint32(c.bytes, c.entry(1) + bf::kKeySize, 2); }, "intro", ".crd",
       false, ""},
      {"length field cut by the end of the file",
       [](Container& c) { c.bytes.resize(c.memberStart(2) + 2); }, "storia", ".ver", false, ""},
      {"length past the end is cut at the end",
       [](Container& c) { putUint32(c.bytes, c.memberStart(2), 0x10000); }, "storia", ".ver", true,
       std::string("\x01\x00\x02\x02", 4)},
      {"length below its own four bytes",
       [](Container& c) { putUint32(c.bytes, c.memberStart(0), 1); }, "cap1", ".crd", true, ""},
      {"count larger than the entries in the file",
       [](Container& c) {
         // The count becomes 65535. The archive still opens, but a search starting from the middle
         // of that many entries looks past the end of the file, so even the intact intro is not
         // found.
         c.bytes[c.directory()] = '\xff';
         c.bytes[c.directory() + 1] = '\xff';
       },
       "intro", ".crd", false, ""},
  };
  for (const Case& c : cases) {
    // Each case edits a fresh container, so damage from one row does not carry over to the next.
    Container container = threeMembers();
    c.edit(container);
    open(container);
    BookMember member;
    pc::Stream* stream = openMember(member, archive, c.base, c.extension);
    EXPECT_EQ(stream != nullptr, c.found) << c.what;
    if (stream != nullptr) {
      EXPECT_EQ(readAll(*stream), c.content) << c.what;
      EXPECT_TRUE(atMemberEnd(member)) << c.what;
    }
    closeMember(member);
    closeArchive(archive);
  }
}

TEST(LooseMembers, PlainNamesOfTheCurrentDirectoryOnly) {
  BookDir dir;
  dir.writeFile("intro.crd", "-R\r\n");
  std::filesystem::create_directory(std::filesystem::path(dir.path()) / "sub");
  dir.writeFile("sub/inner.crd", "x");
  // A default-constructed archive is not open, which makes openMember join base and extension and
  // look for a loose file.
  const BookArchive closed;
  BookMember member;
  pc::Stream* stream = openMember(member, closed, "intro", ".crd");
  ASSERT_NE(stream, nullptr);
  // For a loose file the end is the file size: "-R\r\n" is 4 bytes.
  EXPECT_EQ(member.end, 4u);
  EXPECT_EQ(readAll(*stream), "-R\r\n");
  EXPECT_TRUE(atMemberEnd(member));
  EXPECT_EQ(closeMember(member), 1);

  // sub/inner.crd exists, so its refusal comes from the separator in the name and not from a
  // missing file.
  for (const char* base : {"sub/inner", "sub\\inner", "../intro", "C:intro", "", "nessuno"})
    EXPECT_EQ(openMember(member, closed, base, ".crd"), nullptr) << base;
  // The extension is checked as well, since a path could be completed through it.
  EXPECT_EQ(openMember(member, closed, "intro", "/../intro.crd"), nullptr);
}

}  // namespace
}  // namespace nuvra
