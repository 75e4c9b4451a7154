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
#include "platform/translation.h"
#include "tools/nuvrabook_commands.h"
#include "tools/nuvrabook_constants.h"

namespace nuvrabook {
namespace {

// The order here is the order of the help text. The count must match the list: a larger one would
// leave null pointers at the end, which printHelp and dispatch would dereference. Only addresses
// are stored, so the array does not depend on the commands being initialised first.
const std::array<const Subcommand*, 14> kSubcommands = {
    &newCommand,  &packCommand,  &unpackCommand, &listCommand, &pcx2pngCommand,
    &pcxCommand,  &checkCommand, &renderCommand, &playCommand, &previewCommand,
    &editCommand, &textCommand,  &mapCommand,    &webCommand,
};

void printHelp(std::ostream& out) {
  out << "usage: " << kToolName << " <subcommand> <arguments...>\n\n"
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
  // A bare call is an error, so its help goes to the error stream with status 1; help that was
  // asked for goes to standard output with status 0.
  if (args.empty()) {
    printHelp(io.err);
    return kExitFailure;
  }
  if (isHelp(args[0])) {
    printHelp(io.out);
    return kExitOk;
  }
  for (const Subcommand* command : kSubcommands) {
    // The subcommand sees only what follows its name. The span points into the vector owned by
    // run, which outlives the call.
    if (args[0] == command->name) return command->run(ToolArgs(args).subspan(1), io);
  }
  io.err << kToolName << ": unknown subcommand " << args[0] << " (see " << kToolName
         << " --help)\n";
  return kExitFailure;
}

}  // namespace

int run(int argc, char** argv) {
  // Set first, before the argument strings and the subcommands allocate.
  pc::heap::setBudget(kToolHeapBudget);
  // The tool speaks English; the reader it runs (render, play) speaks the
  // reader's language, as nuvra does.
  pc::startTranslation();
  const std::vector<std::string> args(argv + 1, argv + argc);
  ToolIo io{std::cout, std::cerr};
  // Running out of memory in a subcommand ends as a message and status 1 instead of an abort.
  try {
    return dispatch(args, io);
  } catch (const std::bad_alloc&) {
    std::cerr << kToolName << ": out of memory\n";
    return kExitFailure;
  }
}

}  // namespace nuvrabook

int main(int argc, char** argv) {
  return nuvrabook::run(argc, argv);
}
