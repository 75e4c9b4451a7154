// render: one page of a book as a reader sees it, written as a picture.

#include "tools/host_files.h"
#include "tools/nuvrabook_commands.h"
#include "tools/nuvrabook_constants.h"
#include "tools/reading_driver.h"

#include "platform/cp437.h"

namespace nuvrabook {
namespace {

int runRender(ToolArgs allArgs, ToolIo& io) {
  std::vector<std::string> args;
  DriverOptions options;
  for (const std::string& a : allArgs) {
    if (a == kAllowRunOption) {
      options.allowRun = true;
    } else if (a.starts_with("--")) {
      return reportUsage(io, renderCommand, "unknown option " + a);
    } else {
      args.push_back(a);
    }
  }
  if (args.size() != 3) return reportUsage(io, renderCommand, "needs a book, a page and a file");
  const std::optional<std::string> page = pc::utf8ToCp437(args[1], true);
  if (!page || page->empty()) return reportError(io, renderCommand.name, "no such page name");
  // The page is shown from the first as "go" would show it, with its events
  // and scripts; the boxes on the way are answered with Ok.
  PlayScript script;
  PlayStep show;
  show.kind = PlayStep::Kind::GoTo;
  show.text = *page;
  PlayStep shot;
  shot.kind = PlayStep::Kind::Shot;
  shot.text = fixedHostPath(args[2]);
  script.steps = {show, shot};
  options.autoOk = true;
  options.messagesOnly = true;
  ReadingDriver driver(script, options, io.out, io.err);
  if (!driver.run(args[0]) || !readingSucceeded(driver)) return kExitFailure;
  if (!driver.allStepsGiven())
    return reportError(io, renderCommand.name, "the reader ended before the page was shown");
  return kExitOk;
}

}  // namespace

const Subcommand renderCommand{
    "render", "render <book.nvb> <page> <out.png> [--allow-run]",
    "shows the page on the headless machine with its events and scripts run as when reading\n"
    "      and writes the whole 640 x 480 screen as PNG (PPM when <out> ends in .ppm); the\n"
    "      message boxes on the way are printed and answered with Ok, the programs named by\n"
    "      \"run\" printed and started only with --allow-run",
    runRender};

}  // namespace nuvrabook
