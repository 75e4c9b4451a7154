/*
 * Runs real host programs through runProgram() and checks the result, the exit code and the files
 * they leave behind. Each test works in a temporary tree that serves as the current directory, so
 * programs placed there are found by bare name and their output lands there. Tests that set the
 * machine's hook or its refusal flag put them back before they end.
 */
#include "platform/program_runner.h"

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "temp_tree.h"
#include "testlib/machine_fixture.h"

namespace pc {
namespace {

// Running a program tells the machine first.
class ProgramRunner : public testlib::MachineFixture {};

TEST_F(ProgramRunner, ArgumentsReachTheProgramLiterally) {
  test::TempTree tree;
  // After the script, sh takes the next word as $0, so the second "sh" is not among the arguments
  // printed. printf repeats its format for each argument, and the brackets show where each begins
  // and ends.
  const RunOutcome outcome = runProgram("sh", {"-c", "printf '[%s]' \"$@\" > args.txt; exit 3",
                                               "sh", "due parole", "a;touch preso", "$HOME", "*"});
  EXPECT_EQ(outcome.result, RunResult::Ok);
  EXPECT_EQ(outcome.exitCode, 3);
  EXPECT_EQ(tree.read("args.txt"), "[due parole][a;touch preso][$HOME][*]");

  // The program true ignores its arguments, so a file named preso could only come from a shell
  // that ran the text after the semicolon.
  EXPECT_EQ(runProgram("true", {"; touch preso"}).result, RunResult::Ok);
  EXPECT_FALSE(std::ifstream(tree.host("preso")).good()) << "no shell saw the arguments";
}

TEST_F(ProgramRunner, CurrentDirectoryFirstThenPath) {
  test::TempTree tree;
  // Stored in capitals and called in small letters: the search in the current directory does not
  // mind the case.
  tree.executable("GIOCO", "#!/bin/sh\necho qui > fatto.txt\n");
  EXPECT_EQ(runProgram("gioco", {}).result, RunResult::Ok);
  EXPECT_EQ(tree.read("fatto.txt"), "qui\n");

  // The local false exits with 0 and the system's with 1, so the exit code tells which one ran.
  tree.executable("false", "#!/bin/sh\nexit 0\n");
  const RunOutcome local = runProgram("false", {});
  EXPECT_EQ(local.exitCode, 0) << "the current directory's program wins over PATH";
  EXPECT_EQ(runProgram("/bin/false", {}).exitCode, 1);
}

TEST_F(ProgramRunner, FailuresAreToldApart) {
  test::TempTree tree;
  // It has the executable bit and is found, but it is neither a script nor a binary the system can
  // load. That must give Other, not NotFound.
  tree.executable("rotto", "\x7f\x01\x02 not a program");
  tree.file("testo", "just text");
  struct Case {
    std::string program;
    RunResult expected;
  };
  const Case cases[] = {{"nonesiste", RunResult::NotFound},
                        {"testo", RunResult::NotFound},  // not executable
                        {"", RunResult::NotFound},
                        {"rotto", RunResult::Other}};
  for (const Case& c : cases)
    EXPECT_EQ(runProgram(c.program, {}).result, c.expected) << c.program;
}

TEST_F(ProgramRunner, TheMachineIsToldFirst) {
  test::TempTree tree;
  std::string seen;
  // The hook refers to a local variable of this test, so it must be cleared before the test
  // returns.
  machine().onRunProgram = [&](const std::string& program, const std::vector<std::string>& args) {
    seen = program + "|" + (args.empty() ? "" : args[0]);
  };
  // The program does not exist, yet the hook has seen its name and first argument: the machine is
  // told whether or not anything can be started.
  EXPECT_EQ(runProgram("nonesiste", {"uno"}).result, RunResult::NotFound);
  EXPECT_EQ(seen, "nonesiste|uno");
  machine().onRunProgram = nullptr;
}

TEST_F(ProgramRunner, RefusedRunsStartNothing) {
  test::TempTree tree;
  tree.executable("GIOCO", "#!/bin/sh\necho qui > fatto.txt\n");
  int told = 0;
  machine().onRunProgram = [&](const std::string&, const std::vector<std::string>&) { ++told; };
  machine().refuseRuns = true;
  // Both results are kept until the flag and the hook are put back, so the checks run with the
  // machine in its usual state.
  const RunResult local = runProgram("gioco", {}).result;
  const RunResult absolute = runProgram("/bin/true", {}).result;
  machine().refuseRuns = false;
  machine().onRunProgram = nullptr;
  EXPECT_EQ(local, RunResult::Refused);
  EXPECT_EQ(absolute, RunResult::Refused);
  // Refused runs are still announced to the hook, once for each of the two calls.
  EXPECT_EQ(told, 2);
  EXPECT_FALSE(std::ifstream(tree.host("fatto.txt")).good()) << "the program ran";
}

}  // namespace
}  // namespace pc
