#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "script/script_object.h"
#include "tools/play_script.h"

// Runs the reader as the entry point does, on the headless machine and its
// virtual clock, and gives it a script's input the way a person would: each
// step only once the reader has finished with the one before (its input is
// all taken, its queue empty, no press being tracked), so that nothing is
// lost to the flush that follows a page change. Prints, in UTF-8, one line
// for each thing a reader would notice.
namespace nuvrabook {

struct DriverOptions {
  bool trace = false;         // every message sendMessage delivers
  bool autoOk = false;        // message boxes are answered with Ok at once
  bool messagesOnly = false;  // prints the message boxes and programs run, nothing else
  // Programs named by "run" are started (without a question); otherwise
  // none is, and the book is told it could not be.
  bool allowRun = false;
};

// Where the input of a reading comes from: the steps of a script, or steps
// made up as the reading goes.
class StepSource {
 public:
  virtual ~StepSource() = default;
  // The next step, asked for once the reader has finished with the one
  // before; nothing when no step is left.
  virtual std::optional<PlayStep> nextStep() = 0;
  // Whether every step has been handed out.
  virtual bool exhausted() const = 0;
};

class ScriptSteps : public StepSource {
 public:
  explicit ScriptSteps(const PlayScript& script) : script_(script) {}
  std::optional<PlayStep> nextStep() override;
  bool exhausted() const override { return next_ >= script_.steps.size(); }

 private:
  const PlayScript& script_;
  size_t next_ = 0;
};

class ReadingDriver {
 public:
  ReadingDriver(const PlayScript& script, DriverOptions options, std::ostream& out,
                std::ostream& err);
  ReadingDriver(StepSource& steps, DriverOptions options, std::ostream& out, std::ostream& err);
  ReadingDriver(const ReadingDriver&) = delete;
  ReadingDriver& operator=(const ReadingDriver&) = delete;

  // Reads the book until the script is done (the reader is then stopped
  // without leaving the book) or the reader quits. False when a step failed
  // (a shot not written, a page not in the book).
  // With no path the reader starts with its file chooser.
  bool run(const std::optional<std::string>& bookPath);
  // The same for a session of the window system other than the reader's.
  bool runSession(const std::function<void()>& session);
  // Whether a book opened and showed a page.
  bool bookOpened() const { return bookOpened_; }
  // The errors the book's scripts showed (unknown commands and the like).
  uint32_t scriptErrors() const { return scriptErrors_; }
  // Whether every step was given before the reader ended.
  bool allStepsGiven() const {
    return steps_.exhausted() && nextKey_ >= step_.keys.size() && gotoPage_.empty();
  }

 private:
  void install();
  void uninstall();
  void onInputWait();
  bool readerIsIdle() const;
  void giveStep();
  void giveKey(const KeyStroke& key);
  void giveClick(const PlayStep& step, int clicks);
  void giveDrag(const PlayStep& step);
  void takeShot(const PlayStep& step);
  void goToPage();
  void printLine(const std::string& line);
  void printTones();

  std::unique_ptr<ScriptSteps> ownSteps_;
  StepSource& steps_;
  DriverOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  PlayStep step_;           // the step being given
  size_t nextKey_ = 0;      // in a step of several keys
  uint64_t busyUntil_ = 0;  // a wait runs until then
  uint64_t lastPress_ = 0;
  bool pressed_ = false;
  bool autoOkPending_ = false;
  bool ending_ = false;
  bool failed_ = false;
  bool idleWrapped_ = false;
  bool bookOpened_ = false;
  uint32_t scriptErrors_ = 0;
  std::string gotoPage_;  // a page to show from the reader's own loop
  struct Sending {
    std::string object;
    std::string text;
  };
  std::vector<Sending> sending_;
};

// A reading that opened its book and met no error in the book's scripts:
// what play and render exit with 0 for.
inline bool readingSucceeded(const ReadingDriver& driver) {
  return driver.bookOpened() && driver.scriptErrors() == 0;
}

// How the trace names a script holder: "book", "page:<card>",
// "background:<card>", an object's name, or "<type letter>#<n>" for the
// n-th object of its card when it has no name.
std::string describeScriptHolder(nuvra::ScriptObject& object);

}  // namespace nuvrabook
