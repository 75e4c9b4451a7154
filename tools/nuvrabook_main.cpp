// nuvrabook: makes, takes apart and inspects Nuvra's book files.
//
//   nuvrabook <subcommand> <arguments...>
//   nuvrabook --help

#include <array>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "platform/heap.h"
#include "tools/nuvrabook_commands.h"
#include "tools/nuvrabook_constants.h"

namespace {

using nuvrabook::Subcommand;
using nuvrabook::ToolIo;

const std::array<const Subcommand*, 9> kSubcommands = {
    &nuvrabook::packCommand,    &nuvrabook::unpackCommand, &nuvrabook::listCommand,
    &nuvrabook::pcx2pngCommand, &nuvrabook::checkCommand,  &nuvrabook::renderCommand,
    &nuvrabook::playCommand,    &nuvrabook::textCommand,   &nuvrabook::webCommand,
};

void printHelp(std::ostream& out) {
  out << "usage: " << nuvrabook::kToolName << " <subcommand> <arguments...>\n\n"
      << "Makes, takes apart and inspects Nuvra's book files (.nvb).\n\n"
      << "Subcommands:\n";
  for (const Subcommand* command : kSubcommands)
    out << "  " << command->usage << "\n      " << command->summary << "\n";
  out << "\nErrors are reported on standard error with exit status 1.\n";
}

bool isHelp(std::string_view arg) {
  return arg == "--help" || arg == "-h" || arg == "help";
}

int dispatch(const std::vector<std::string>& args, ToolIo& io) {
  if (args.empty()) {
    printHelp(io.err);
    return nuvrabook::kExitFailure;
  }
  if (isHelp(args[0])) {
    printHelp(io.out);
    return nuvrabook::kExitOk;
  }
  for (const Subcommand* command : kSubcommands) {
    if (args[0] == command->name) return command->run(nuvrabook::ToolArgs(args).subspan(1), io);
  }
  io.err << nuvrabook::kToolName << ": unknown subcommand " << args[0] << " (see "
         << nuvrabook::kToolName << " --help)\n";
  return nuvrabook::kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  pc::heap::setBudget(nuvrabook::kToolHeapBudget);
  const std::vector<std::string> args(argv + 1, argv + argc);
  ToolIo io{std::cout, std::cerr};
  try {
    return dispatch(args, io);
  } catch (const std::bad_alloc&) {
    std::cerr << nuvrabook::kToolName << ": out of memory\n";
    return nuvrabook::kExitFailure;
  }
}
