#include "reader/run_program.h"

#include <string>
#include <vector>

#include "graphics/display.h"
#include "platform/ascii.h"
#include "platform/machine.h"
#include "platform/program_runner.h"
#include "platform/translation.h"
#include "reader/app_state.h"
#include "reader/page_change.h"
#include "reader/reader.h"
#include "reader/send_message.h"
#include "reader/texts.h"
#include "uibase/event_queue.h"
#include "uibase/mouse_source.h"
#include "views/drawing.h"
#include "views/window_system.h"
#include "widgets/dir_saver.h"
#include "widgets/message_box.h"

namespace nuvra {
namespace {

constexpr char kAfterMessageMark = ':';

struct RunCommand {
  bool keepVideo = false;  // -v: the program runs on the reader's screen
  bool noRepaint = false;  // -r
  bool keepPage = false;   // -u: the cards stay loaded
  std::string afterMessage;
  const char* program = nullptr;
  std::vector<std::string> arguments;
};

RunCommand readRunArgs(const Reader& reader) {
  RunCommand request;
  size_t i = 0;
  const auto& args = reader.runRequest.args;
  if (args[i] != nullptr && (args[i][0] == '-' || args[i][0] == '/')) {
    for (const char* p = args[i] + 1; *p != '\0'; ++p) {
      switch (pc::asciiLower(*p)) {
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
      return pc::translate(texts::kProgramNotFound);
    case pc::RunResult::NoMemory:
      return pc::translate(texts::kNoMemoryToRun);
    case pc::RunResult::Refused:
    case pc::RunResult::Other:
      break;
  }
  return pc::translate(texts::kCannotRun);
}

// The program and its arguments as the question shows them: an argument
// holding a blank, or none at all, in double quotes.
std::string commandLine(const RunCommand& request) {
  std::string line;
  auto add = [&line](const std::string& word) {
    if (!line.empty()) line += ' ';
    const bool quoted = word.empty() || word.find(' ') != std::string::npos;
    line += quoted ? '"' + word + '"' : word;
  };
  add(request.program);
  for (const std::string& a : request.arguments)
    add(a);
  return line;
}

// Whether the program may start. The book tool and a trusting environment
// decide without a question, and a machine that refuses every run says so
// itself; otherwise the person is asked the first time each program of the
// book runs, and the answer holds for the rest of the session.
bool mayStart(Reader& reader, const RunCommand& request) {
  if (request.program == nullptr || request.program[0] == '\0') return true;  // nothing to start
  if (appState.runWithoutAsking || pc::machine().refuseRuns || pc::runsAllowedByEnvironment())
    return true;
  const std::string key = std::string(reader.bookData.name.view()) + '\n' + request.program;
  if (auto known = reader.runAnswers.find(key); known != reader.runAnswers.end())
    return known->second;
  const std::string question = pc::translate(texts::kRunQuestion) + commandLine(request);
  const bool yes = rqm::ask(question.c_str(), rqm::MsgNo, 0) == rqm::MsgYes;
  reader.runAnswers[key] = yes;
  return yes;
}

// The program runs with the machine as the reader found it: the start
// state's vectors and, unless the screen is kept, its text mode, which
// takes the reader's window off the screen.
pc::RunResult runWithMachineHandedOver(const RunCommand& request) {
  const bool withVideo = !request.keepVideo;
  vistel::MachineState own;
  vistel::captureMachineState(own, withVideo);
  rqm::saveMouseDriverState();
  vistel::restoreMachineState(appState.startMachineState, withVideo);
  pc::machine().presentIfChanged();
  pc::RunResult result = pc::RunResult::Other;
  {
    const rqm::DirSaver saved;
    // With no program name there is nothing to start.
    if (request.program != nullptr && request.program[0] != '\0')
      result = pc::runProgram(request.program, request.arguments).result;
  }
  vistel::restoreMachineState(own, withVideo);
  vistel::reinitDevice(true);
  rqm::restoreMouseDriverState();
  if (rqm::windowSystem.queue != nullptr) rqm::windowSystem.queue->flushEvents();
  return result;
}

}  // namespace

void runProgram(Reader& reader) {
  const RunCommand request = readRunArgs(reader);
  copyText(reader.runRequest.afterMessage, request.afterMessage);
  // Asked while the page is still shown behind the box.
  const bool allowed = mayStart(reader, request);
  if (!request.keepPage) unloadCards(reader);
  const pc::RunResult result = allowed ? runWithMachineHandedOver(request) : pc::RunResult::Refused;
  if (!request.keepPage) reloadPage(reader, true, false);
  if (!request.noRepaint && rqm::windowSystem.uiRoot != nullptr)
    rqm::redraw(rqm::windowSystem.uiRoot);
  if (const char* reason = failureReason(result)) {
    rqm::showMessage(pc::translate(texts::kNamedFormat), reason,
                     request.program != nullptr ? request.program : "");
  }
  if (reader.runRequest.afterMessage[0] != '\0') {
    const std::string message(reader.runRequest.afterMessage.data());
    sendMessage(reader, *reader.pageCard, message.c_str());
  }
}

}  // namespace nuvra
