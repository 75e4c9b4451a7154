#pragma once

#include <string>
#include <vector>

namespace pc {

// Refused: the machine was told not to start programs (Machine::refuseRuns),
// or the person said no.
enum class RunResult { Ok, NotFound, NoMemory, Refused, Other };

struct RunOutcome {
  RunResult result = RunResult::Other;
  int exitCode = 0;
};

// Runs a program and waits for it. The program is looked up in the current
// directory and then along PATH; it and its arguments go straight to the
// operating system, never through a shell. It inherits the terminal.
RunOutcome runProgram(const std::string& program, const std::vector<std::string>& arguments);

// True when the environment says the books read here may start programs
// without asking: NUVRA_ALLOW_RUN is exactly "1".
bool runsAllowedByEnvironment();

}  // namespace pc
