#include "reader/command_line.h"

#include <string_view>

#include "graphics/display.h"
#include "graphics/driver_state.h"
#include "graphics/machine_state.h"
#include "graphics/palette.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/heap.h"
#include "platform/translation.h"
#include "reader/app_state.h"
#include "reader/reader.h"
#include "reader/run_program.h"
#include "reader/texts.h"
#include "uibase/window_base.h"
#include "views/color_scheme.h"
#include "views/window_system.h"
#include "widgets/dir_saver.h"
#include "widgets/ui_root.h"

namespace nuvra {
namespace {

bool isOptionStart(char c) {
  return c == '-' || c == '/';
}

// On this system a path may start with '/': one that goes on to a further
// directory, or names a file that is there, is the book and not an option.
bool isAbsolutePath(std::string_view argument) {
  if (argument.size() < 2 || argument[0] != '/') return false;
  return argument.find('/', 1) != std::string_view::npos || pc::fileExists(argument);
}

}  // namespace

CommandLine readCommandLine(int argc, const char* const argv[]) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.empty() || !isOptionStart(argument[0]) || isAbsolutePath(argument)) {
      line.book = std::string(argument);
      continue;
    }
    const std::string_view option = argument.substr(1);
    if (option == "c") {
      line.forceColor = true;
    } else if (option == "?") {
      pc::writeStdout(pc::translate(texts::kUsage));
      line.failed = true;
    } else if (!option.empty()) {
      pc::printStdout(pc::translate(texts::kBadOption), argv[i] + 1, pc::translate(texts::kUsage));
      line.failed = true;
    }
  }
  return line;
}

StartProbes machineProbes() {
  return {
      // A VGA with a colour or with a monochrome monitor.
      [] { return vistel::detectDisplay() != vistel::DisplayOther; },
      [] { return pc::heap::freeMemory(); },
  };
}

void runReaderSession(const std::optional<std::string>& book) {
  runApplicationSession([&book] { return new Reader(book); });
}

void runApplicationSession(const std::function<Reader*()>& makeReader) {
  rqm::startWindowBase();
  vistel::captureMachineState(appState.startMachineState, true);
  auto* root = new rqm::UiRoot(kReaderDevice, kWindowSystemMemory, nullptr);
  if (root->isStarted()) {
    vistel::setDefaultPalette();
    rqm::fillColorScheme();
    // The mouse pointer's two colours.
    rqm::windowSystem.colorScheme[rqm::SchemeCursorInside] = vistel::driver.colors.yellow;
    rqm::windowSystem.colorScheme[rqm::SchemeCursorOutline] = vistel::driver.colors.blue;
    Reader* reader = makeReader();
    reader->run();
    reader->destroy(rqm::DestroyDefault);
  }
  root->destroy(rqm::DestroyDefault);
  rqm::stopWindowBase();
}

int runNuvra(int argc, const char* const argv[], const StartProbes& probes,
             const ReaderSession& session) {
  // Opening a book enters the book's directory; the saved one comes back in every case.
  const rqm::DirSaver saved;
  const bool vga = probes.vgaPresent();
  const CommandLine line = readCommandLine(argc, argv);
  bool failed = line.failed;
  if (!failed && !vga && !line.forceColor) {
    pc::printStdout("%s", pc::translate(texts::kNoVga));
    failed = true;
  }
  // Asked whatever happened before, so it can be the second message of a run.
  const uint32_t freeMemory = probes.freeMemory();
  if (freeMemory < kRequiredFreeMemory) {
    pc::printStdout(pc::translate(texts::kMemoryShort),
                    static_cast<long>(kRequiredFreeMemory - freeMemory));
    failed = true;
  }
  if (failed) return kExitFailed;
  session(line.book);
  return kExitOk;
}

}  // namespace nuvra
