#include "support/line_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "testlib/book_dir.h"
#include "testlib/memory_stream.h"

namespace nuvra {
namespace {

using testlib::MemoryStream;

// Every line the stream gives, as readLine returns them.
std::vector<std::string> readAllLines(pc::Stream& stream, int capacity) {
  std::vector<std::string> lines;
  std::vector<char> buffer(capacity);
  while (readLine(buffer.data(), capacity, stream) != nullptr)
    lines.emplace_back(buffer.data());
  return lines;
}

TEST(ReadLine, TurnsLineEndingsIntoSingleLf) {
  struct Case {
    const char* input;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"abc\r\n", {"abc\n"}},
      {"abc\n", {"abc\n"}},
      {"abc\r\ndef", {"abc\n", "def"}},
      {"one\r\n\r\ntwo\n", {"one\n", "\n", "two\n"}},
      // A lone CR inside a line ends it there; the rest of the line is dropped.
      {"ab\rcd\nef\n", {"ab\n", "ef\n"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    MemoryStream stream(c.input);
    EXPECT_EQ(readAllLines(stream, 128), c.lines) << "input: " << c.input;
  }
}

TEST(ReadLine, LongLineComesInPiecesOfCapacityLessOne) {
  MemoryStream stream("abcdefg\r\n");
  EXPECT_EQ(readAllLines(stream, 4), (std::vector<std::string>{"abc", "def", "g\n"}));
}

TEST(ReadLine, CrAsLastCharacterThatFitsStaysInsideTheBuffer) {
  // Capacity 4 reads "ab\r": the CR becomes LF and the NUL goes where gets put
  // its own; the LF of the pair is taken with it, as a text stream would.
  char buffer[5] = {'x', 'x', 'x', 'x', '#'};
  MemoryStream stream("ab\r\nzz");
  ASSERT_NE(readLine(buffer, 4, stream), nullptr);
  EXPECT_STREQ(buffer, "ab\n");
  EXPECT_EQ(buffer[4], '#');
  EXPECT_EQ(stream.getc(), 'z');
}

TEST(ReadLine, CrLfAtTheEndOfAFullBufferIsOneLineEnd) {
  struct Case {
    const char* input;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"abc\r\ndef\r\n", {"abc\n", "def\n"}},
      {"abc\rdef\n", {"abc\n", "def\n"}},  // a lone CR: what follows stays
      {"abc\r", {"abc\n"}},
  };
  for (const Case& c : cases) {
    MemoryStream stream(c.input);
    EXPECT_EQ(readAllLines(stream, 5), c.lines) << "input: " << c.input;
  }
}

TEST(SkipWhiteSpace, ReturnsFirstOtherCharacterConsumed) {
  MemoryStream stream(" \t\r\n\v\fxy");
  EXPECT_EQ(skipWhiteSpace(stream), 'x');
  EXPECT_EQ(stream.getc(), 'y');
  EXPECT_EQ(skipWhiteSpace(stream), pc::Stream::kEof);
}

TEST(SkipWhiteSpace, HighBytesAreCharactersNotEndOfStream) {
  MemoryStream stream("  \xff");
  EXPECT_EQ(skipWhiteSpace(stream), 0xFF);
}

TEST(ReadMarkedLines, GathersMarkedLinesAndPushesBackTheFirstOther) {
  MemoryStream stream(":go cap1\r\n\r\n   :beep\r\n- rest\r\n");
  char buffer[64];
  readMarkedLines(stream, ':', buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "go cap1\nbeep\n");
  EXPECT_EQ(stream.getc(), '-');
}

TEST(ReadMarkedLines, MarkerAfterTabsCountsAndNoMarkerGivesEmptyText) {
  MemoryStream marked("\t\t\"text\n");
  char buffer[64] = "old";
  readMarkedLines(marked, '"', buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "text\n");

  MemoryStream unmarked("  x\n");
  readMarkedLines(unmarked, '"', buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(unmarked.getc(), 'x');
}

TEST(ReadMarkedLines, EndOfStreamStopsWithoutPushingBack) {
  MemoryStream stream(":a\n:b");
  char buffer[64];
  readMarkedLines(stream, ':', buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "a\nb");
  EXPECT_EQ(stream.getc(), pc::Stream::kEof);
}

TEST(ReadMarkedLines, BlockLongerThanCapacityStaysWithinIt) {
  // Capacity 8 holds 7 characters; what did not fit stays in the stream and its
  // next non-white-space character ('5', not the marker) ends the block.
  MemoryStream stream(":abc\n:012345\n:z\n");
  char buffer[9];
  buffer[8] = '#';
  readMarkedLines(stream, ':', buffer, 8);
  EXPECT_STREQ(buffer, "abc\n012");
  EXPECT_EQ(buffer[8], '#');
  EXPECT_EQ(stream.getc(), '3');
}

TEST(TextInMemory, SkipBlanksAndNextLine) {
  EXPECT_STREQ(skipBlanks(" \t x y"), "x y");
  EXPECT_STREQ(skipBlanks("\nx"), "\nx");  // LF is not a blank
  EXPECT_EQ(nextLine("abc"), nullptr);
  EXPECT_STREQ(nextLine("a\nb"), "b");
  EXPECT_STREQ(nextLine("a\n"), "");
}

TEST(ReadInt32, LittleEndianSignedAndShortAtTheEnd) {
  MemoryStream stream(std::string("\x78\x56\x34\x12\xfe\xff\xff\xff\x01", 9));
  EXPECT_EQ(readInt32(stream), 0x12345678);
  EXPECT_EQ(readInt32(stream), -2);
  EXPECT_FALSE(stream.eof());
  EXPECT_EQ(readInt32(stream), 1);
  EXPECT_TRUE(stream.eof());
}

TEST(FileExists, JoinsNameAndExtensionWithinADosName) {
  testlib::BookDir dir;
  dir.writeFile("capitolo.ilr", "");
  dir.writeFile("storia.nvb", "");
  dir.writeFile("capitolo10.ilr", "");  // 14 characters: no room for the NUL
  struct Case {
    const char* base;
    const char* extension;
    int16_t exists;
  };
  const Case cases[] = {
      {"capitolo", ".ilr", 1},  // 8 + 4 characters and the NUL fill the name exactly
      {"Storia", ".NVB", 1},
      {"storia", ".ilr", 0},
      {"capitolo10", ".ilr", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fileExists(c.base, c.extension), c.exists) << c.base << c.extension;
}

}  // namespace
}  // namespace nuvra
