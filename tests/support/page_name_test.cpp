/*
 * Checks that a PageName holds up to eight bytes, zero-filled after the text, and that assigning
 * or clearing leaves nothing of the old name.
 */
#include "support/page_name.h"

#include <gtest/gtest.h>

#include <string>

namespace nuvra {
namespace {

TEST(PageName, KeepsAtMostEightCharactersAndPadsWithNul) {
  struct Case {
    std::string input;
    std::string stored;
  };
  // "12345678" fills every byte, leaving no terminator. The explicit length 5 carries "cd" past
  // the embedded NUL, and the loop below expects those bytes zeroed too.
  const Case cases[] = {
      {"intro", "intro"}, {"12345678", "12345678"},         {"capitolo10", "capitolo"},
      {"", ""},           {std::string("ab\0cd", 5), "ab"},
  };
  for (const Case& c : cases) {
    const PageName name(c.input);
    EXPECT_EQ(name.view(), c.stored);
    for (size_t i = c.stored.size(); i < PageName::kSize; ++i)
      EXPECT_EQ(name.bytes[i], '\0') << "byte " << i << " of \"" << c.stored << "\"";
  }
}

TEST(PageName, AssignReplacesTheWholeOldName) {
  PageName name("abcdefgh");
  name.assign("xy");
  EXPECT_EQ(name, PageName("xy"));
  EXPECT_FALSE(name.empty());
  name.clear();
  EXPECT_TRUE(name.empty());
  EXPECT_EQ(name, PageName());
}

}  // namespace
}  // namespace nuvra
