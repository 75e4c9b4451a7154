// play: reads a book on the headless machine with a script's input and
// prints what a reader would notice.

#include "tools/host_files.h"
#include "tools/nuvrabook_commands.h"
#include "tools/nuvrabook_constants.h"
#include "tools/reading_driver.h"

namespace nuvrabook {
namespace {

// Plays a script against a book and turns the outcome into an exit code. Options may stand
// anywhere among the arguments; the two words left over are the book and the script, in that
// order. The script is read and parsed completely before a ReadingDriver exists, so a fault in it
// is reported without the book being touched.
int runPlay(ToolArgs args, ToolIo& io) {
  std::vector<std::string> positional;
  DriverOptions options;
  for (const std::string& a : args) {
    if (a == "--trace") {
      options.trace = true;
    } else if (a == "--auto-ok") {
      options.autoOk = true;
    } else if (a == kAllowRunOption) {
      options.allowRun = true;
    } else if (a.starts_with("--")) {
      return reportUsage(io, playCommand, "unknown option " + a);
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() != 2) return reportUsage(io, playCommand, "needs a book and a script");
  std::string error;
  const std::optional<std::string> text = readWholeFile(positional[1], kMaxScriptBytes, error);
  if (!text) return reportError(io, playCommand.name, error);
  std::optional<PlayScript> script = parsePlayScript(*text, error);
  if (!script) return reportError(io, playCommand.name, positional[1] + ":" + error);
  // What a step's text means depends on its kind: a Shot holds the picture's path, a GoTo a page
  // name. Only the paths may go through fixedHostPath, and that has to happen before the driver
  // takes the script.
  for (PlayStep& step : script->steps) {
    if (step.kind == PlayStep::Kind::Shot) step.text = fixedHostPath(step.text);
  }
  ReadingDriver driver(*script, options, io.out, io.err);
  const bool ran = driver.run(positional[0]);
  // A run that returns true can still fail on readingSucceeded, which is asked only after such a
  // run.
  return ran && readingSucceeded(driver) ? kExitOk : kExitFailure;
}

}  // namespace

const Subcommand playCommand{
    "play", "play <book.nvb> <script> [--trace] [--auto-ok] [--allow-run]",
    "reads the book with the script's keys, clicks, waits and shots on a virtual clock and "
    "prints\n      each page shown, message box, beep and program named by \"run\" (--trace: "
    "every message\n      sent; --auto-ok: boxes answered with Ok; --allow-run: the programs "
    "are started,\n      otherwise none is). Script lines: key <k>, type <text>, "
    "move <x> <y>,\n      click <x> <y>, shift+click <x> <y>, dblclick <x> <y>, drag <x1> <y1> "
    "<x2> <y2>,\n      wait <ms>, shot <file.png>.\n      At the end of the script the reader "
    "stops without leaving "
    "the book (end with\n      \"key alt+x\" to leave it and record the reading)",
    runPlay};

}  // namespace nuvrabook
