/*
 * Drives a Reader through a five-page book and checks how it moves between pages. Messages go in
 * as script text through send, or as command codes through handle. After them the tests look at
 * the page shown, the trail that goBack retraces, the gosub stack that return uses, and the logged
 * messages. Trail and stack are separate records, and several tests check that undoing a step
 * keeps them in agreement.
 */
#include "reader/navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader_fixture.h"

namespace nuvra {
namespace {

using Events = std::vector<std::string>;
using testlib::TestBook;

// Pages a, b, c, h and help without backgrounds, logging nothing.
class NavigationTest : public testlib::ReaderFixture {
 protected:
  // The order of adding is the index order: a is first and help last, which the wrap-round test
  // needs. Only a has a handler, with two go lines.
  void SetUp() override {
    ReaderFixture::SetUp();
    TestBook book;
    book.plainPage("a", "", ":doppio\ngo b\ngo c");
    for (const char* name : {"b", "c", "h", "help"})
      book.plainPage(name);
    open(book);
  }
  // Sends each message in turn and gives the page shown after each one.
  std::string walk(const std::vector<const char*>& messages) {
    // Each name is followed by a space, the last one too, hence the trailing blank in the expected
    // strings.
    std::string pages;
    for (const char* m : messages) {
      send(m);
      pages += page() + " ";
    }
    return pages;
  }
};

// The trail grows to a, b and is taken back from its end. goBack adds no entry itself, so the
// third finds nothing.
TEST_F(NavigationTest, GoBackRetracesGoSteps) {
  EXPECT_EQ(walk({"go b", "go c", "goBack", "goBack"}), "b c b a ");
  EXPECT_TRUE(take().empty());
  send("goBack");
  EXPECT_EQ(take(), Events{"GoBack non eseguibile: trail vuoto"});
  EXPECT_EQ(page(), "a");
}

// Undoing the gosub must also take the caller off the stack, or the return would succeed.
TEST_F(NavigationTest, GoBackUndoesAGosub) {
  EXPECT_EQ(walk({"gosub help", "goBack"}), "help a ");
  EXPECT_EQ(stack(), "");
  send("return");
  EXPECT_EQ(take(), Events{"Return non eseguibile: stack vuoto"});
  EXPECT_EQ(page(), "a");
}

// A return is a trail step too, and undoing it puts back the stack entry it had removed.
TEST_F(NavigationTest, GoBackUndoesAReturn) {
  EXPECT_EQ(walk({"gosub h", "return", "goBack"}), "h a h ");
  EXPECT_EQ(stack(), "a ") << "the caller is on the stack again";
  EXPECT_EQ(walk({"return"}), "a ");
  EXPECT_EQ(stack(), "");
}

TEST_F(NavigationTest, ZeroFlagLeavesNoTrailEntryButGosubStillPushes) {
  struct Case {
    const char* message;
    uint16_t trail;
    const char* stack;
  };
  const Case cases[] = {
      {"go b 0", 0, ""},      {"go b 1", 1, ""},    {"go b", 1, ""},     {"go b,0", 0, ""},
      {"gosub b 0", 0, "a "}, {"gosub b", 1, "a "}, {"goNext 0", 0, ""}, {"goPrev 0", 0, ""},
      {"goNext", 1, ""},      {"gosub a", 1, "a "},  // a gosub to the page shown pushes it too
  };
  for (const Case& c : cases) {
    // Restart shows page a again with trail and stack empty, so the counts in the table are
    // absolute.
    reader->handle(CmdRestart);
    send(c.message);
    EXPECT_EQ(reader->trail.count, c.trail) << c.message;
    EXPECT_EQ(stack(), c.stack) << c.message;
  }
}

// The 101st step pushes out the oldest entry, the start on a. The hundredth goBack therefore ends
// on b, and the next finds the trail empty.
TEST_F(NavigationTest, TrailKeepsTheLastHundredSteps) {
  for (int i = 0; i < 101; ++i)
    send(i % 2 == 0 ? "go b" : "go a");
  ASSERT_EQ(page(), "b");
  for (int i = 0; i < 100; ++i) {
    send("goBack");
    ASSERT_EQ(page(), i % 2 == 0 ? "a" : "b") << "goBack " << i + 1;
  }
  EXPECT_TRUE(take().empty());
  send("goBack");
  EXPECT_EQ(take(), Events{"GoBack non eseguibile: trail vuoto"});
}

// Unlike the trail, a full stack drops nothing: the gosub is refused, and page and trail stay as
// they were.
TEST_F(NavigationTest, TheFiftyFirstNestedGosubIsRefused) {
  for (int i = 0; i < 50; ++i)
    send(i % 2 == 0 ? "gosub b" : "gosub a");
  EXPECT_EQ(reader->gosubStack.count, 50);
  EXPECT_EQ(page(), "a");
  EXPECT_TRUE(take().empty());
  send("gosub c");
  EXPECT_EQ(take(), Events{"Gosub non eseguibile: stack pieno"});
  EXPECT_EQ(page(), "a");
  EXPECT_EQ(reader->trail.count, 50);
}

TEST_F(NavigationTest, BarCommandsWrapRoundTheIndexAndHelpIsAGosub) {
  reader->handle(CmdGoPrev);
  EXPECT_EQ(page(), "help") << "before the first page comes the last";
  reader->handle(CmdGoNext);
  EXPECT_EQ(page(), "a") << "after the last page comes the first";
  reader->handle(CmdGoNext);
  reader->handle(CmdGoNext);
  EXPECT_EQ(page(), "c");
  reader->handle(CmdGoFirst);
  EXPECT_EQ(page(), "a");
  reader->handle(CmdHelp);
  EXPECT_EQ(page(), "help");
  EXPECT_EQ(stack(), "a ");
  reader->handle(CmdReturn);
  EXPECT_EQ(page(), "a");
  reader->handle(CmdReqBack);
  EXPECT_EQ(page(), "help") << "reqBack without completed waits goes back";
}

// The page is looked up before anything is recorded, so a failed gosub leaves no caller behind.
TEST_F(NavigationTest, UnknownTargetsRecordNothing) {
  send("go nessuna");
  send("gosub nessuna");
  EXPECT_EQ(take(),
            (Events{"Pagina non trovata:\n\n \"nessuna\"", "Pagina non trovata:\n\n \"nessuna\""}));
  EXPECT_EQ(reader->trail.count, 0);
  EXPECT_EQ(stack(), "");
  EXPECT_EQ(page(), "a");
}

// Had the second go counted, page c would be shown.
TEST_F(NavigationTest, TheFirstNavigationOfAHandlerWins) {
  send("doppio");
  EXPECT_EQ(page(), "b");
  EXPECT_EQ(reader->trail.count, 1);
}

TEST_F(NavigationTest, GoWithoutAPageIsNotACommand) {
  send("go");
  EXPECT_EQ(take(), Events{"Comando non riconosciuto:\n\n <go>"});
}

}  // namespace
}  // namespace nuvra
