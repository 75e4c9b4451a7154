/*
 * Prints a failed subcommand's message to the error stream and returns the failing exit status, so
 * that a caller can report and return in one statement.
 */
#include "tools/nuvrabook_command.h"

#include "tools/nuvrabook_constants.h"

namespace nuvrabook {

int reportError(ToolIo& io, std::string_view command, std::string_view message) {
  io.err << kToolName << ' ' << command << ": " << message << '\n';
  return kExitFailure;
}

int reportUsage(ToolIo& io, const Subcommand& command, std::string_view message) {
  reportError(io, command.name, message);
  io.err << "usage: " << kToolName << ' ' << command.usage << '\n';
  return kExitFailure;
}

}  // namespace nuvrabook
