#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace nuvrabook {

// The arguments after the subcommand's name.
using ToolArgs = std::span<const std::string>;

struct ToolIo {
  std::ostream& out;
  std::ostream& err;
};

// One subcommand: its name, a usage line, one line on what it does, and the
// function that runs it and gives the exit status.
struct Subcommand {
  std::string_view name;
  std::string_view usage;
  std::string_view summary;
  int (*run)(ToolArgs args, ToolIo& io);
};

// Writes "nuvrabook <command>: <message>" to the error stream; gives kExitFailure.
int reportError(ToolIo& io, std::string_view command, std::string_view message);
// The same for wrong arguments, followed by the usage line.
int reportUsage(ToolIo& io, const Subcommand& command, std::string_view message);

}  // namespace nuvrabook
