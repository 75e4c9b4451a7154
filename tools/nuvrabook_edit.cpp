// edit: a book's source folder edited in a window, or headless through a
// script of the same lines as play's.

#include "platform/heap.h"
#include "platform/machine.h"
#include "reader/command_line.h"
#include "tools/book_edit.h"
#include "tools/editor_app.h"
#include "tools/host_files.h"
#include "tools/nuvrabook_commands.h"
#include "tools/nuvrabook_constants.h"
#include "tools/reading_driver.h"
#include "tools/utf8_text.h"
#include "widgets/dir_saver.h"

namespace nuvrabook {
namespace {

constexpr std::string_view kScriptOption = "--script";
constexpr std::string_view kUtf8Option = "--utf8";
constexpr std::string_view kCp437Option = "--cp437";

struct EditOptions {
  std::string directory;
  // Unset means a window; set means a run without one, driven by this file.
  std::optional<std::string> script;
  TextEncoding encoding = TextEncoding::Detect;
  DriverOptions driver;
};

// Writes status only when it returns nothing, after the usage message has been printed; the caller
// then returns that status unchanged.
std::optional<EditOptions> parseOptions(ToolArgs args, ToolIo& io, int& status) {
  EditOptions options;
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // When --script is the last argument it has no value, so this test fails and the argument
    // falls through to the "unknown option" branch.
    if (a == kScriptOption && i + 1 < args.size()) {
      options.script = args[++i];
    } else if (a == kUtf8Option) {
      options.encoding = TextEncoding::Utf8;
    } else if (a == kCp437Option) {
      options.encoding = TextEncoding::Cp437;
    } else if (a == "--auto-ok") {
      options.driver.autoOk = true;
    } else if (a == kAllowRunOption) {
      options.driver.allowRun = true;
    } else if (a.starts_with("--")) {
      status = reportUsage(io, editCommand, "unknown option " + a);
      return std::nullopt;
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() != 1) {
    status = reportUsage(io, editCommand, "needs a book's source folder");
    return std::nullopt;
  }
  options.directory = fixedHostPath(positional[0]);
  return options;
}

int runEdit(ToolArgs args, ToolIo& io) {
  int status = kExitFailure;
  std::optional<EditOptions> options = parseOptions(args, io, status);
  if (!options) return status;
  std::string error;
  // The sources are the tool's memory, outside the reader's count of what
  // it allocates and loses; every change to them is made so too.
  std::optional<BookEdit> loaded;
  {
    // The scope lasts until the closing brace, so both the loading and the move into loaded happen
    // inside it. loaded is declared outside the block because the session needs the sources after
    // the scope has ended.
    const pc::heap::MachineAllocationScope toolOwned;
    std::optional<BookSource> source = loadBookSource(options->directory, error);
    if (!source) return reportError(io, editCommand.name, error);
    loaded.emplace(std::move(*source));
  }
  BookEdit& edit = *loaded;
  bool failed = false;
  // Both the window and the script path run this same session. It captures locals of runEdit by
  // reference, so it must not be called after runEdit returns.
  auto session = [&] {
    nuvra::runApplicationSession([&]() -> nuvra::Reader* {
      auto* app = new EditorApp(edit, options->encoding, io.out);
      // The flag outlives the app: it is read once the session ends.
      app->onEnd = [&failed](bool f) { failed = f; };
      return app;
    });
  };
  if (!options->script) {
    pc::startMachine();
    // The backend is asked for after startMachine, so this early return has to stop the machine
    // again, as the normal path does.
    if (pc::headlessBackend() != nullptr) {
      pc::stopMachine();
      return reportError(io, editCommand.name, "no display to open a window on (see --script)");
    }
    {
      // The inner block destroys saved before stopMachine runs.
      const rqm::DirSaver saved;
      session();
    }
    pc::stopMachine();
    return failed ? kExitFailure : kExitOk;
  }
  // The script is read and parsed before the driver exists, so a bad script is reported without
  // starting a session.
  const std::optional<std::string> text = readWholeFile(*options->script, kMaxScriptBytes, error);
  if (!text) return reportError(io, editCommand.name, *options->script + ": " + error);
  std::optional<PlayScript> script = parsePlayScript(*text, error, true);
  if (!script) return reportError(io, editCommand.name, *options->script + ":" + error);
  // Paths of shots are fixed now, against the directory the tool was started in, because the
  // current directory may change during the session.
  for (PlayStep& step : script->steps) {
    if (step.kind == PlayStep::Kind::Shot) step.text = fixedHostPath(step.text);
  }
  ReadingDriver driver(*script, options->driver, io.out, io.err);
  // Success needs both: the driver's run must succeed and the app must not have reported a failure
  // through onEnd.
  const bool ran = driver.runSession(session);
  return ran && !failed ? kExitOk : kExitFailure;
}

}  // namespace

const Subcommand editCommand{
    "edit", "edit <dir> [--script <file>] [--utf8] [--cp437] [--auto-ok] [--allow-run]",
    "edits the book's source folder in a window: click selects, drag moves, a handle resizes,\n"
    "      Tab steps, arrows nudge, Ctrl+Z/Ctrl+Y undo and redo, Ctrl+S saves, F5 reads from the\n"
    "      page shown and Esc comes back (man nuvrabook lists every key). --script runs without\n"
    "      a window on the lines of play, with \"drag\" and \"save\"; text files and pictures are\n"
    "      taken as pack takes them (--utf8, --cp437 as for pack)",
    runEdit};

}  // namespace nuvrabook
