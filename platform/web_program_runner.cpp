// runProgram of the web build: a page has no programs to start. Every run is
// refused, as on a machine told to refuse them (the web machine is one), so
// the book hears that the program could not be started and goes on.
#include "platform/machine.h"
#include "platform/program_runner.h"

namespace pc {

RunOutcome runProgram(const std::string& program, const std::vector<std::string>& arguments) {
  if (machine().onRunProgram) machine().onRunProgram(program, arguments);
  RunOutcome outcome;
  outcome.result = RunResult::Refused;
  return outcome;
}

bool runsAllowedByEnvironment() {
  return false;
}

}  // namespace pc
