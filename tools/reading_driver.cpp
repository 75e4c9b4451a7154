#include "tools/reading_driver.h"

#include <algorithm>

#include "content/card.h"
#include "content/page_object.h"
#include "platform/bios_keys.h"
#include "platform/cp437.h"
#include "platform/headless_backend.h"
#include "platform/heap.h"
#include "platform/machine.h"
#include "reader/app_state.h"
#include "reader/command_line.h"
#include "reader/navigation.h"
#include "reader/reader.h"
#include "reader/reader_observers.h"
#include "reader/run_program.h"
#include "script/script_state.h"
#include "tools/screen_shot.h"
#include "tools/utf8_text.h"
#include "uibase/event_queue.h"
#include "views/dispatcher.h"
#include "views/window_system.h"
#include "widgets/dir_saver.h"
#include "widgets/message_box.h"

namespace nuvrabook {
namespace {

// A click is a person's: a press and a release two clock ticks later (one in
// the press's own tick would wait for the next one, as the host input holds
// it). A double click is two of them inside the double-click time; separate
// clicks keep further apart than that, so two "click" steps never make a
// double click.
constexpr uint64_t kPressDelayMs = 20;
constexpr uint64_t kReleaseDelayMs = 110;
constexpr uint64_t kSecondPressDelayMs = 110;
constexpr uint64_t kSeparateClicksMs = 600;
// A drag holds the button this long, the pointer moving halfway through.
constexpr uint64_t kDragHoldMs = 500;

constexpr uint16_t kLeftButton = pc::kMouseButtonLeft;

std::string utf8(std::string_view cp437) {
  return pc::cp437ToUtf8(cp437);
}

// One line of output: line breaks are written as \n.
std::string oneLine(std::string_view cp437) {
  std::string out;
  for (char c : pc::cp437TextToUtf8(cp437)) {
    if (c == '\n') {
      out += "\\n";
    } else if (c != '\r') {
      out += c;
    }
  }
  return out;
}

const char* resultName(nuvra::CommandResult result) {
  switch (result) {
    case nuvra::ResultNotHandled:
      return "none";
    case nuvra::ResultDone:
      return "done";
    case nuvra::ResultStop:
      return "stop";
    case nuvra::ResultError:
      return "error";
  }
  return "?";
}

uint64_t now() {
  return pc::machine().clock().milliseconds();
}

}  // namespace

std::string describeScriptHolder(nuvra::ScriptObject& object) {
  if (nuvra::appState.reader != nullptr &&
      &object == static_cast<nuvra::ScriptObject*>(nuvra::appState.reader))
    return "book";
  auto* item = dynamic_cast<nuvra::PageObject*>(&object);
  if (item == nullptr) return "?";
  if (auto* card = dynamic_cast<nuvra::Card*>(item)) {
    const bool page = nuvra::appState.reader != nullptr && card == nuvra::appState.reader->pageCard;
    return (page ? "page:" : "background:") + utf8(card->cardFile.view());
  }
  if (!item->name.empty()) return utf8(item->name.view());
  int n = 1;
  if (item->View::parent != nullptr) {
    for (rqm::View* v = item->View::parent->firstChild; v != nullptr && v != item; v = v->next)
      ++n;
  }
  return std::string(1, item->typeLetter()) + "#" + std::to_string(n);
}

std::optional<PlayStep> ScriptSteps::nextStep() {
  if (exhausted()) return std::nullopt;
  return script_.steps[next_++];
}

ReadingDriver::ReadingDriver(const PlayScript& script, DriverOptions options, std::ostream& out,
                             std::ostream& err)
    : ownSteps_(std::make_unique<ScriptSteps>(script)),
      steps_(*ownSteps_),
      options_(options),
      out_(out),
      err_(err) {}

ReadingDriver::ReadingDriver(StepSource& steps, DriverOptions options, std::ostream& out,
                             std::ostream& err)
    : steps_(steps), options_(options), out_(out), err_(err) {}

bool ReadingDriver::run(const std::optional<std::string>& bookPath) {
  return runSession([&bookPath] { nuvra::runReaderSession(bookPath); });
}

bool ReadingDriver::runSession(const std::function<void()>& session) {
  pc::startHeadlessMachine();
  install();
  {
    // Opening the book enters its directory; the tool's own comes back.
    const rqm::DirSaver saved;
    nuvra::scriptState.errorsShown = 0;
    session();
    scriptErrors_ = nuvra::scriptState.errorsShown;
  }
  printTones();
  uninstall();
  pc::stopMachine();
  return !failed_;
}

void ReadingDriver::install() {
  pc::headlessBackend()->onInputWait = [this] { onInputWait(); };
  rqm::setMessageObserver([this](std::string_view text) {
    printLine("message: " + oneLine(text));
    // Only a running window system shows a box to answer.
    if (options_.autoOk && rqm::windowSystemRunning() && rqm::currentDispatcher() != nullptr)
      autoOkPending_ = true;
  });
  // The tool's word on programs is final: the person is never asked.
  nuvra::appState.runWithoutAsking = true;
  pc::machine().refuseRuns = !options_.allowRun;
  pc::machine().onRunProgram = [this](const std::string& program,
                                      const std::vector<std::string>& args) {
    std::string line = "run " + utf8(program);
    for (const std::string& a : args)
      line += " " + utf8(a);
    printLine(line);
  };
  nuvra::appState.observers.pageShown = [this](const nuvra::PageName& page) {
    bookOpened_ = true;
    if (!options_.messagesOnly) printLine("page " + utf8(page.view()));
  };
  if (options_.messagesOnly) return;
  if (options_.trace) {
    nuvra::appState.observers.messageSending = [this](nuvra::ScriptObject& object,
                                                      const char* text) {
      // The tool's own bookkeeping, not memory of the reader's.
      const pc::heap::MachineAllocationScope toolOwned;
      sending_.push_back({describeScriptHolder(object), oneLine(text)});
    };
    nuvra::appState.observers.messageSent = [this](nuvra::CommandResult result) {
      if (sending_.empty()) return;
      const Sending s = sending_.back();
      sending_.pop_back();
      printLine("send " + s.object + " " + s.text + " -> " + resultName(result));
    };
  }
}

void ReadingDriver::uninstall() {
  if (pc::HeadlessBackend* backend = pc::headlessBackend()) backend->onInputWait = nullptr;
  pc::machine().onRunProgram = nullptr;
  pc::machine().refuseRuns = false;
  nuvra::appState.runWithoutAsking = false;
  rqm::setMessageObserver(nullptr);
  nuvra::appState.observers = nuvra::ReaderObservers{};
}

void ReadingDriver::printLine(const std::string& line) {
  // The stream's buffer is the tool's, not memory of the reader's.
  const pc::heap::MachineAllocationScope toolOwned;
  printTones();
  out_ << line << std::endl;
}

// Tones are logged by the speaker when they end; they are printed before
// whatever comes next, so the output keeps the order of events.
void ReadingDriver::printTones() {
  pc::PcSpeaker& speaker = pc::machine().speaker();
  for (const pc::SpeakerEvent& e : speaker.log()) {
    if (e.hz != 0 && !options_.messagesOnly) out_ << "beep " << e.hz << ' ' << e.durationMs << '\n';
  }
  speaker.clearLog();
}

bool ReadingDriver::readerIsIdle() const {
  const rqm::EventDispatcher* d = rqm::currentDispatcher();
  const rqm::EventQueue* queue = rqm::windowSystem.queue;
  return pc::headlessBackend()->pendingInput() == 0 && !pc::machine().keyboard().keyWaiting() &&
         (queue == nullptr || queue->eventCount() == 0) &&
         (d == nullptr || d->mouseState == rqm::MouseIdle);
}

// Runs inside the machine's input wait, so it only schedules input; anything
// that runs the reader's own code goes through the reader's loop instead.
void ReadingDriver::onInputWait() {
  printTones();
  if (ending_) {
    if (rqm::EventDispatcher* d = rqm::currentDispatcher()) d->stop();
    return;
  }
  if (autoOkPending_) {
    autoOkPending_ = false;
    giveKey(KeyStroke{pc::kKeyEnter, 0});
    return;
  }
  if (!readerIsIdle() || now() < busyUntil_ || !gotoPage_.empty()) return;
  if (pressed_) {
    pressed_ = false;
    pc::machine().keyboard().setShiftFlags(0);
  }
  giveStep();
}

void ReadingDriver::giveStep() {
  if (nextKey_ < step_.keys.size()) {
    giveKey(step_.keys[nextKey_++]);
    return;
  }
  std::optional<PlayStep> next = steps_.nextStep();
  if (!next) {
    ending_ = true;
    if (rqm::EventDispatcher* d = rqm::currentDispatcher()) d->stop();
    return;
  }
  step_ = std::move(*next);
  nextKey_ = 0;
  switch (step_.kind) {
    case PlayStep::Kind::Keys:
      if (!step_.keys.empty()) giveKey(step_.keys[nextKey_++]);
      break;
    case PlayStep::Kind::Move:
      pc::headlessBackend()->injectMove(step_.x, step_.y, now());
      break;
    case PlayStep::Kind::Click:
      giveClick(step_, 1);
      break;
    case PlayStep::Kind::DoubleClick:
      giveClick(step_, 2);
      break;
    case PlayStep::Kind::Drag:
      giveDrag(step_);
      break;
    case PlayStep::Kind::Wait:
      busyUntil_ = now() + step_.ms;
      break;
    case PlayStep::Kind::Shot:
      takeShot(step_);
      break;
    case PlayStep::Kind::GoTo:
      gotoPage_ = step_.text;
      goToPage();
      break;
  }
}

void ReadingDriver::giveKey(const KeyStroke& key) {
  pc::machine().keyboard().setShiftFlags(key.shift);
  pc::headlessBackend()->injectKey(key.keyWord, key.shift, now());
  pressed_ = true;
}

void ReadingDriver::giveClick(const PlayStep& step, int clicks) {
  pc::HeadlessBackend& backend = *pc::headlessBackend();
  uint64_t at = std::max(now(), lastPress_ + kSeparateClicksMs);
  // The mouse source reads the shift state when the press arrives.
  pc::machine().keyboard().setShiftFlags(step.shift ? pc::kShiftLeft : 0);
  pressed_ = true;
  backend.injectMove(step.x, step.y, at);
  at += kPressDelayMs;
  for (int i = 0; i < clicks; ++i) {
    if (i > 0) at += kSecondPressDelayMs;
    backend.injectButtons(kLeftButton, at);
    lastPress_ = at;
    at += kReleaseDelayMs;
    backend.injectButtons(0, at);
  }
}

void ReadingDriver::giveDrag(const PlayStep& step) {
  pc::HeadlessBackend& backend = *pc::headlessBackend();
  uint64_t at = std::max(now(), lastPress_ + kSeparateClicksMs);
  pc::machine().keyboard().setShiftFlags(0);
  pressed_ = true;
  backend.injectMove(step.x, step.y, at);
  at += kPressDelayMs;
  backend.injectButtons(kLeftButton, at);
  lastPress_ = at;
  backend.injectMove(step.x2, step.y2, at + kDragHoldMs / 2);
  backend.injectButtons(0, at + kDragHoldMs);
}

void ReadingDriver::takeShot(const PlayStep& step) {
  if (!writeScreenShot(step.text)) {
    err_ << "nuvrabook: line " << step.line << ": cannot write " << step.text << '\n';
    failed_ = true;
  }
}

// The page change runs from the reader's own loop, at its next turn, as a
// message of the reader would.
void ReadingDriver::goToPage() {
  rqm::EventDispatcher* d = rqm::currentDispatcher();
  if (nuvra::appState.reader == nullptr || !nuvra::appState.reader->bookOpen() || d == nullptr) {
    err_ << "nuvrabook: no book is open to show " << utf8(gotoPage_) << '\n';
    failed_ = true;
    gotoPage_.clear();
    ending_ = true;
    return;
  }
  if (nuvra::appState.reader->bookData.pageIndex.find(gotoPage_) == nuvra::PageIndex::kNoPage) {
    err_ << "nuvrabook: the book has no page " << utf8(gotoPage_) << '\n';
    failed_ = true;
    gotoPage_.clear();
    ending_ = true;
    return;
  }
  if (idleWrapped_) return;
  idleWrapped_ = true;
  rqm::IdleFunction readerIdle = d->idle;
  d->idle = [this, readerIdle](int16_t mouseState) {
    if (!gotoPage_.empty() && nuvra::appState.reader != nullptr) {
      const nuvra::PageName page(gotoPage_);
      gotoPage_.clear();
      nuvra::goPage(*nuvra::appState.reader, page, true);
      nuvra::appState.reader->updateMenus();
    }
    if (readerIdle) readerIdle(mouseState);
  };
}

}  // namespace nuvrabook
