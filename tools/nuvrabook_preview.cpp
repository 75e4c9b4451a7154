// preview: a reader window on a book's source folder that shows each save.

#include <algorithm>
#include <iterator>
#include <optional>

#include "platform/machine.h"
#include "platform/stop_signal.h"
#include "reader/command_line.h"
#include "tools/nuvrabook_commands.h"
#include "tools/nuvrabook_constants.h"
#include "tools/preview_session.h"
#include "widgets/dir_saver.h"

namespace nuvrabook {
namespace {

// Handed to pack, which says what they mean.
constexpr std::string_view kPackOptions[] = {"--utf8", "--cp437"};

int runPreview(ToolArgs args, ToolIo& io) {
  std::vector<std::string> positional;
  std::vector<std::string> packOptions;
  for (const std::string& a : args) {
    if (std::find(std::begin(kPackOptions), std::end(kPackOptions), a) != std::end(kPackOptions)) {
      packOptions.push_back(a);
    } else if (a.starts_with("--")) {
      return reportUsage(io, previewCommand, "unknown option " + a);
    } else {
      positional.push_back(a);
    }
  }
  if (positional.empty() || positional.size() > 2)
    return reportUsage(io, previewCommand, "needs a folder and at most one page");
  PreviewSession session(positional[0], packOptions, io.out, io.err);
  if (!session.start()) return kExitFailure;
  std::optional<std::string> page;
  if (positional.size() == 2) {
    page = positional[1];
    if (!session.hasPage(*page))
      return reportError(io, previewCommand.name, "the book has no page " + *page);
  }
  pc::startMachine();
  if (!pc::machine().backend().hasDisplay()) {
    pc::stopMachine();
    return reportError(io, previewCommand.name,
                       "no display to open a window on (render and play read a book without one)");
  }
  session.attach(page);
  // Ctrl+C leaves the book as Alt+X does, so the temporary book goes too.
  pc::catchStopSignals();
  {
    // Opening the book enters its folder; the tool's own comes back.
    const rqm::DirSaver saved;
    nuvra::runReaderSession(session.bookPath());
  }
  pc::releaseStopSignals();
  session.detach();
  pc::stopMachine();
  return kExitOk;
}

}  // namespace

const Subcommand previewCommand{
    "preview", "preview <dir> [<page>] [--utf8] [--cp437]",
    "opens a reader window on the book that <dir> packs into (at <page>), and shows the page\n"
    "      again, changed, within a second of each save of a file of <dir>; a save that does\n"
    "      not pack, open or load its page shows its fault in the title bar and on standard\n"
    "      error, and the last good page stays (--utf8, --cp437: as for pack)",
    runPreview};

}  // namespace nuvrabook
