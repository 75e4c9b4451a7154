#pragma once

#include <string>
#include <vector>

namespace pc {

enum class RunResult { Ok, NotFound, NoMemory, Other };

struct RunOutcome {
  RunResult result = RunResult::Other;
  int exitCode = 0;
};

// Runs a program and waits for it. The program is looked up in the current
// directory and then along PATH; it and its arguments go straight to the
// operating system, never through a shell. It inherits the terminal.
RunOutcome runProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace pc
