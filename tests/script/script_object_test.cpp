/*
 * Checks how a script object holds its text, either copied into a heap block of its own or merely
 * pointed at, and how handlers are located in that text. A search returns a pointer into the text
 * itself, so the tests compare addresses and offsets. The ownership tests measure the heap's byte
 * counter and lower its budget to force a failed copy.
 */
#include "script/script_object.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/heap.h"

namespace nuvra {
namespace {

TEST(ScriptObject, SetTextCopiesOrReferences) {
  ScriptObject object;
  EXPECT_STREQ(object.text, "");
  EXPECT_FALSE(object.ownsText);

  std::string source = ":@openPage\ngo intro\n";
  object.setText(source.c_str(), 1);
  EXPECT_NE(object.text, source.c_str());
  EXPECT_STREQ(object.text, source.c_str());
  EXPECT_TRUE(object.ownsText);

  object.setText(source.c_str(), 0);
  EXPECT_EQ(object.text, source.c_str());
  EXPECT_FALSE(object.ownsText);

  // Null gives a readable empty text that is not owned, even with the copy flag set, so text needs
  // no null check afterwards.
  object.setText(nullptr, 1);
  ASSERT_NE(object.text, nullptr);
  EXPECT_STREQ(object.text, "");
  EXPECT_FALSE(object.ownsText);
}

TEST(ScriptObject, OwnedTextIsFreedWhenReplacedAndDestroyed) {
  const uint64_t before = pc::heap::allocatedBytes();
  {
    ScriptObject object;
    object.setText("uno", 1);
    object.setText("due", 1);
    // "due" takes 3 characters and a NUL, 4 bytes. A count of 8 would mean the block of "uno" was
    // still held.
    EXPECT_EQ(pc::heap::allocatedBytes(), before + 4);
    // Copying its own text must not read the block it frees.
    object.setText(object.text, 1);
    EXPECT_STREQ(object.text, "due");
    EXPECT_EQ(pc::heap::allocatedBytes(), before + 4);
  }
  EXPECT_EQ(pc::heap::allocatedBytes(), before);
}

TEST(ScriptObject, FailedCopyLeavesTheEmptyText) {
  ScriptObject object;
  object.setText("vecchio", 1);
  const uint64_t saved = pc::heap::budget();
  // The budget now equals the bytes in use. The 6 bytes of "nuovo" fail to fit only while the 8 of
  // "vecchio" are still held, so the copy is attempted before the old block goes.
  pc::heap::setBudget(pc::heap::allocatedBytes());
  object.setText("nuovo", 1);
  pc::heap::setBudget(saved);
  EXPECT_STREQ(object.text, "");
  EXPECT_FALSE(object.ownsText);
}

TEST(FindHandler, FindsTheLineAfterTheFirstMatchingLabel) {
  struct Case {
    const char* script;
    const char* name;
    int offset;  // of the handler's first line, -1 for none
  };
  // A label counts only in the first column, in the same case, with white space or the end of the
  // text after its name. In the first row the colon, 9 characters and the LF give offset 11. Of
  // two equal labels the first wins, and a label ending the text gives the address of the NUL.
  const Case cases[] = {
      {":@openPage\ngo intro\n", "@openPage", 11},
      {":@openPage more text\ngo intro\n", "@openPage", 21},
      {":@openPage\tcomment\nx\n", "@openPage", 19},
      {":@openPage2\ngo intro\n", "@openPage", -1},
      {":@open\ngo intro\n", "@openPage", -1},
      {":@OpenPage\ngo intro\n", "@openPage", -1},
      {"  :@openPage\ngo intro\n", "@openPage", -1},
      {"x\n\t:@openPage\ngo intro\n", "@openPage", -1},
      {"go x :@openPage\ny\n", "@openPage", -1},
      {"click\n:a\none\n:a\ntwo\n", "a", 9},
      {"click\n:ab\none\n:a\ntwo\n", "a", 17},
      {"x\n:@closePage", "@closePage", 13},
      {":@closePage\n", "@closePage", 12},
      {"", "@openPage", -1},
      {":\n", "@openPage", -1},
  };
  for (const Case& c : cases) {
    ScriptObject object;
    object.setText(c.script, 0);
    const char* found = findHandler(object, c.name);
    if (c.offset < 0) {
      EXPECT_EQ(found, nullptr) << "script \"" << c.script << "\" name " << c.name;
    } else {
      EXPECT_EQ(found, c.script + c.offset) << "script \"" << c.script << "\" name " << c.name;
    }
  }
}

TEST(FindHandler, ClickIsTheStartOfTheTextAndNeverLookedUp) {
  for (const char* script : {"", ":@click\ngo x\n", "go x\n:@click\ngo y\n"}) {
    ScriptObject object;
    object.setText(script, 0);
    EXPECT_EQ(findHandler(object, "@click"), script) << script;
  }
}

TEST(HasClickHandler, IsTheOpeningLineWhenItIsNoLabel) {
  struct Case {
    const char* script;
    int16_t expected;
  };
  // Only the first line decides: after leading blanks, a label or nothing gives 0, even when a
  // command follows on the next line. A comment counts as a handler.
  const Case cases[] = {
      {"", 0},
      {"\ngo x\n", 0},
      {":@openPage\ngo x\n", 0},
      {"  \t:@openPage\n", 0},
      {"   \n", 0},
      {"go x\n", 1},
      {"  go x", 1},
      {"' only a comment\n:@openPage\n", 1},
  };
  for (const Case& c : cases) {
    ScriptObject object;
    object.setText(c.script, 0);
    EXPECT_EQ(hasClickHandler(object), c.expected) << "script \"" << c.script << "\"";
  }
}

}  // namespace
}  // namespace nuvra
