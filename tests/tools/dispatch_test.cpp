/*
 * Runs the built program through the shell and checks its exit status and which text goes to
 * standard output and which to standard error.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "testlib/book_dir.h"
#include "tool_run.h"

namespace nuvrabook {
namespace {

using testlib::BookDir;

constexpr std::string_view kNuvrabook = NUVRABOOK_EXE;

// Runs the built program with a shell-quoted argument string; its output
// lands in out.txt and err.txt of the current directory.
int runProgram(const std::string& args) {
  // The quotes keep a program path with spaces in one word, while args is left for the shell to
  // split. Each run overwrites both files, so read them before the next one.
  const std::string command = "'" + std::string(kNuvrabook) + "' " + args + " >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  // -1 means the shell did not exit normally; it cannot be mistaken for a real status, which is 0
  // to 255.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Nuvrabook, HelpNamesEverySubcommand) {
  BookDir tmp;
  ASSERT_EQ(runProgram("--help"), 0);
  const std::string help = readFile("out.txt");
  for (const char* usage :
       {"pack <dir> <out.nvb> [--utf8]", "unpack <book.nvb> <dir>", "list <book.nvb>",
        "pcx2png <in.pcx> <out>", "new <Name> <dir>", "pcx <in.png|ppm> <out.pcx> [--dither]"})
    EXPECT_NE(help.find(usage), std::string::npos) << usage << " missing from:\n" << help;
  EXPECT_EQ(readFile("err.txt"), "");
}

TEST(Nuvrabook, ExitStatusIsOneOnErrorsAndZeroOnSuccess) {
  BookDir tmp;
  EXPECT_EQ(runProgram(""), 1);
  EXPECT_NE(readFile("err.txt").find("usage"), std::string::npos);

  EXPECT_EQ(runProgram("frobnicate"), 1);
  EXPECT_NE(readFile("err.txt").find("unknown subcommand frobnicate"), std::string::npos);

  EXPECT_EQ(runProgram("list missing.nvb"), 1);
  EXPECT_NE(readFile("err.txt").find("missing.nvb"), std::string::npos);

  // The shell's printf turns the backslash and n into one newline, so demo.pgx holds 5 + 1 = 6
  // bytes, the size that list must print.
  ASSERT_EQ(std::system("mkdir src && printf 'intro\\n' > src/demo.pgx"), 0);
  EXPECT_EQ(runProgram("pack src demo.nvb"), 0) << readFile("err.txt");
  EXPECT_EQ(runProgram("list demo.nvb"), 0);
  EXPECT_EQ(readFile("out.txt"), "demo.pgx\t6\n");
}

}  // namespace
}  // namespace nuvrabook
