// A drag in a play script holds the button while the pointer moves: the
// object pressed is clicked only when the button comes up over it.

#include <gtest/gtest.h>

#include <string>

#include "support/book_writer.h"
#include "testlib/book_dir.h"
#include "tool_run.h"
#include "tools/nuvrabook_commands.h"

namespace nuvrabook {
namespace {

TEST(PlayDrag, ClicksOnlyWhenReleasedOverThePressedObject) {
  testlib::BookDir dir;
  nuvra::BookWriter w;
  w.addMember("prova", ".ver", std::string{1, 0, 2, 2});
  w.addMember("prova", ".pgx", "uno\r\n");
  // On the screen the object covers about (16,69)-(216,169).
  w.addMember("uno", ".crd", "=\r\n-R \"tasto @0,0 D200,100\r\n:showMsg clic\r\n");
  dir.writeBook("prova.nvb", w);
  ASSERT_TRUE(writeFile("script.play",
                        "drag 100 120 400 300\n"     // off the object
                        "drag 400 300 100 120\n"     // onto it
                        "drag 100 120 110 130\n"));  // within it
  const ToolResult r =
      runCommand(nuvrabook::playCommand, {"prova.nvb", "script.play", "--auto-ok"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "page uno\nmessage: clic\n");
}

}  // namespace
}  // namespace nuvrabook
