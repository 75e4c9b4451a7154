/*
 * Exercises a bounded stack of page names: pushing and popping in memory, writing it out as text
 * and reading it back. The tests fill a stack, then compare its count and names, or the bytes it
 * wrote, with literal expectations. Stacks that are read into start with a leftover name, so a
 * read that kept old contents would show up in the result.
 */
#include "script/gosub_stack.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "testlib/book_dir.h"
#include "testlib/memory_stream.h"

namespace nuvra {
namespace {

// Walks from slot 0 up, so the bottom name comes first and each name ends in a space. An empty
// stack gives an empty string.
std::string namesOf(const GosubStack& stack) {
  std::string out;
  for (uint16_t i = 0; i < stack.count; ++i)
    out += std::string(stack.names[i].view()) + " ";
  return out;
}

TEST(GosubStackTest, PushesUpToCapacityAndPopsTopFirst) {
  GosubStack stack(GosubStack::kReaderCapacity);
  PageName out;
  EXPECT_EQ(stack.isEmpty(), 1);
  EXPECT_EQ(stack.pop(out), 0);
  for (int i = 0; i < 50; ++i)
    ASSERT_EQ(stack.push(PageName("p" + std::to_string(i))), 1) << i;
  EXPECT_TRUE(stack.isFull());
  EXPECT_EQ(stack.push(PageName("extra")), 0) << "the 51st name is refused";
  EXPECT_EQ(stack.count, 50);
  ASSERT_EQ(stack.pop(out), 1);
  EXPECT_EQ(out.view(), "p49");
  // The pop above freed one slot, so this push succeeds, and the 14-character name comes back as
  // its first 8.
  EXPECT_EQ(stack.push(PageName("capitolo_lungo")), 1);
  EXPECT_EQ(stack.top().view(), "capitolo") << "names keep 8 characters";
}

TEST(GosubStackTest, WritesCountAndNamesBottomUpAsDosText) {
  testlib::BookDir dir;
  GosubStack stack(GosubStack::kReaderCapacity);
  stack.push(PageName("intro"));
  stack.push(PageName("cap2"));
  {
    auto file = pc::DosFile::open("stack.txt", pc::OpenMode::Create);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(stack.write(*file), 1);
    // Closed before the stream below opens the same file, so the comparison sees the complete
    // output.
    ASSERT_TRUE(file->close());
  }
  std::ifstream in(dir.path() + "/stack.txt", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), "2\r\nintro\r\ncap2\r\n");

  GosubStack back(GosubStack::kReaderCapacity);
  back.push(PageName("vecchio"));
  auto stream = pc::openFileStream("stack.txt");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(back.read(*stream), 1);
  EXPECT_EQ(namesOf(back), "intro cap2 ");
}

TEST(GosubStackTest, ReadKeepsWhatFitsAndRefusesMissingNames) {
  std::string sixty = "60\n";
  for (int i = 0; i < 60; ++i)
    sixty += "n" + std::to_string(i) + "\n";
  sixty += "after\n";
  std::string fifty;
  for (int i = 0; i < 50; ++i)
    fifty += "n" + std::to_string(i) + " ";

  struct Case {
    const char* what;
    std::string bytes;
    int16_t result;
    std::string names;
  };
  // A count above the capacity still returns 1 and keeps the first 50 names, while running out of
  // names returns 0 but keeps those already read. A count that is no number acts as 0 and
  // succeeds; an empty stream fails.
  const Case cases[] = {
      {"count above the capacity", sixty, 1, fifty},
      {"empty stack", "0\r\n", 1, ""},
      {"no count line", "", 0, ""},
      {"fewer names than the count", "3\r\nuno\r\n", 0, "uno "},
      {"a name of nine characters keeps eight", "1\r\ncapitolo9\n", 1, "capitolo "},
      {"huge count on a short stream", "99999999999999\nuno\n", 0, "uno "},
      {"count that is not a number", "molti\nuno\n", 1, ""},
  };
  for (const Case& c : cases) {
    GosubStack stack(GosubStack::kReaderCapacity);
    stack.push(PageName("vecchio"));
    testlib::MemoryStream stream(c.bytes);
    EXPECT_EQ(stack.read(stream), c.result) << c.what;
    EXPECT_EQ(namesOf(stack), c.names) << c.what;
  }

  // All sixty names are consumed, so the line after them is next.
  GosubStack stack(GosubStack::kReaderCapacity);
  testlib::MemoryStream stream(sixty);
  ASSERT_EQ(stack.read(stream), 1);
  char line[16];
  ASSERT_NE(stream.gets(line, sizeof line), nullptr);
  EXPECT_STREQ(line, "after\n");
}

}  // namespace
}  // namespace nuvra
