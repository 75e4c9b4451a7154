#include "reader/run_program.h"

#include <string>
#include <vector>

#include "graphics/display.h"
#include "platform/machine.h"
#include "platform/program_runner.h"
#include "reader/page_change.h"
#include "reader/reader.h"
#include "reader/send_message.h"
#include "uibase/event.h"
#include "uibase/mouse_source.h"
#include "views/drawing.h"
#include "views/window_system.h"
#include "widgets/dir_saver.h"
#include "widgets/message_box.h"

namespace {

constexpr const char* kNotFound = "Programma non trovato";
constexpr const char* kNoMemory = "Memoria insufficiente per eseguire";
constexpr const char* kCannotRun = "Impossibile eseguire";
constexpr char kAfterMessageMark = ':';

struct RunRequest {
  bool keepVideo = false;  // -v: the program runs on the reader's screen
  bool noRepaint = false;  // -r
  bool keepPage = false;   // -u: the cards stay loaded
  std::string afterMessage;
  const char* program = nullptr;
  std::vector<std::string> arguments;
};

char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

RunRequest readRunArgs(const Reader& reader) {
  RunRequest request;
  size_t i = 0;
  const auto& args = reader.runArgs;
  if (args[i] != nullptr && (args[i][0] == '-' || args[i][0] == '/')) {
    for (const char* p = args[i] + 1; *p != '\0'; ++p) {
      switch (lowerAscii(*p)) {
        case 'v':
          request.keepVideo = true;
          break;
        case 'r':
          request.noRepaint = true;
          break;
        case 'u':
          request.keepPage = true;
          break;
        default:
          break;
      }
    }
    ++i;
  }
  if (args[i] != nullptr && args[i][0] == kAfterMessageMark) request.afterMessage = args[i++] + 1;
  request.program = args[i];
  if (request.program != nullptr) {
    for (++i; i < args.size() && args[i] != nullptr; ++i)
      request.arguments.emplace_back(args[i]);
  }
  return request;
}

const char* failureReason(pc::RunResult result) {
  switch (result) {
    case pc::RunResult::Ok:
      return nullptr;
    case pc::RunResult::NotFound:
      return kNotFound;
    case pc::RunResult::NoMemory:
      return kNoMemory;
    case pc::RunResult::Other:
      break;
  }
  return kCannotRun;
}

// The program runs with the machine as the reader found it: the start
// state's vectors and, unless the screen is kept, its text mode, which
// takes the reader's window off the screen.
pc::RunResult runWithMachineHandedOver(const RunRequest& request) {
  const bool withVideo = !request.keepVideo;
  MachineState own;
  captureMachineState(own, withVideo);
  saveMouseDriverState();
  restoreMachineState(startMachineState, withVideo);
  pc::machine().presentIfChanged();
  pc::RunResult result = pc::RunResult::Other;
  {
    const DirSaver saved;
    // With no program name there is nothing to start.
    if (request.program != nullptr && request.program[0] != '\0')
      result = pc::runProgram(request.program, request.arguments).result;
  }
  restoreMachineState(own, withVideo);
  reinitDevice(true);
  restoreMouseDriverState();
  if (windowSystem.queue != nullptr) windowSystem.queue->flushEvents();
  return result;
}

}  // namespace

void runProgram(Reader& reader) {
  const RunRequest request = readRunArgs(reader);
  copyText(reader.afterRunMessage, request.afterMessage);
  if (!request.keepPage) unloadCards(reader);
  const pc::RunResult result = runWithMachineHandedOver(request);
  if (!request.keepPage) reloadPage(reader, true, false);
  if (!request.noRepaint && windowSystem.uiRoot != nullptr) redraw(windowSystem.uiRoot);
  if (const char* reason = failureReason(result)) {
    showMessage("%s:\n\n \"%s\"", reason, request.program != nullptr ? request.program : "");
  }
  if (reader.afterRunMessage[0] != '\0') {
    const std::string message(reader.afterRunMessage.data());
    sendMessage(reader, *reader.pageCard, message.c_str());
  }
}
