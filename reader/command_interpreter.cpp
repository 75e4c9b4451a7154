/*
 * Carries out the built-in commands of the book language, one script line per call.
 * interpretCommand makes sure there is a current object and builds an Interpreter for that line;
 * run looks up the word, checks mode and argument count, and picks the action. Navigation such as
 * go, running a program and quitting are left in the Reader's pending action and end the handler,
 * while waits, timers and object changes take effect at once. Commands that deliver messages go
 * through nested, because a delivery may clear the cards and with them the script being run.
 */
#include "reader/command_interpreter.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "content/card.h"
#include "platform/ascii.h"
#include "platform/machine.h"
#include "platform/translation.h"
#include "reader/page_change.h"
#include "reader/reader.h"
#include "reader/reader_limits.h"
#include "reader/reading_record.h"
#include "reader/send_message.h"
#include "reader/texts.h"
#include "reader/timers.h"
#include "script/dispatch.h"
#include "script/script_state.h"
#include "script/vocabulary.h"
#include "support/globuf.h"
#include "support/line_reader.h"
#include "views/drawing.h"
#include "widgets/message_box.h"

namespace nuvra {
namespace {

constexpr int kDecimalBase = 10;
constexpr int kHexBase = 16;

// The argument is present and starts with '0'.
bool zeroFlag(const char* argument) {
  return argument != nullptr && argument[0] == '0';
}

// The number as the target's 32-bit strtol reads it, cut to its low 16 bits.
int16_t readNumber16(const char* text, int base = kDecimalBase) {
  // long may be wider than 32 bits, so the value is first held to the 32-bit range and then cut.
  // "3000000000" becomes 2147483647, whose low 16 bits read as -1; without the limits the result
  // would be 24064.
  long value = std::strtol(text, nullptr, base);
  if (value > INT32_MAX) value = INT32_MAX;
  if (value < INT32_MIN) value = INT32_MIN;
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value)));
}

// Serves a single command line. It keeps references to the reader and the tokens, so both must
// outlive it, and a1_ to a3_ are null where the line has no such argument.
class Interpreter {
 public:
  Interpreter(Reader& reader, const CommandTokens& tokens)
      : reader_(reader),
        tokens_(tokens),
        a1_(tokens.argument(1)),
        a2_(tokens.argument(2)),
        a3_(tokens.argument(3)) {}

  CommandResult run();

 private:
  bool runMode() const { return reader_.pageCard->cardMode == ModeRun; }
  CommandResult pending(int16_t action, std::string_view target, bool noTrail);
  CommandResult requestBack();
  CommandResult showArguments();
  CommandResult recordRun();
  CommandResult sound();
  CommandResult resumeLast();
  CommandResult hideObject();
  CommandResult moveObjectBy();
  CommandResult onKey();
  CommandResult inString();
  CommandResult forward();
  CommandResult timer();
  CommandResult blink();
  CommandResult send();
  CommandResult pass();
  template <typename Delivery>
  CommandResult nested(Delivery delivery, CommandResult result);

  Reader& reader_;
  const CommandTokens& tokens_;
  const char* a1_;
  const char* a2_;
  const char* a3_;
};

// Counts up to the first missing argument and stops at kMaxArguments.
int argumentCount(const CommandTokens& tokens) {
  int n = 0;
  while (n < script::kMaxArguments && tokens.argument(n + 1) != nullptr)
    ++n;
  return n;
}

CommandResult Interpreter::run() {
  const Word* word = findWord(tokens_.command());
  if (word == nullptr) return ResultNotHandled;
  // This test and the next come before any action, so a refused word has changed nothing when the
  // caller learns that it was not handled.
  if (word->runModeOnly && !runMode()) return ResultNotHandled;
  if (word->shortIsUnknown && argumentCount(tokens_) < word->needed) return ResultNotHandled;
  const PageIndex& index = reader_.bookData.pageIndex;
  switch (word->command) {
    // These words count as handled although they do nothing here, so they are not reported as
    // unknown.
    case Command::DoubleClick:
    case Command::OpenPage:
    case Command::ClosePage:
    case Command::OpenBkg:
    case Command::CloseBkg:
    case Command::CanResume:
      return ResultDone;
    case Command::Go:
      // A second argument starting with '0' sets noTrail; without one the flag is false.
      return pending(PendingGo, a1_, zeroFlag(a2_));
    case Command::Gosub:
      return pending(PendingGosub, a1_, zeroFlag(a2_));
    case Command::Return:
      return pending(PendingReturn, "", false);
    case Command::GoBack:
      return pending(PendingGoBack, "", false);
    case Command::GoFirst:
      return pending(PendingGo, index.first().view(), false);
    case Command::GoPrev:
      // The neighbour is looked up now, from the index as it stands when the command runs, and not
      // when the pending action is carried out.
      return pending(PendingGo, index.previous().pageName.view(), zeroFlag(a1_));
    case Command::GoNext:
      return pending(PendingGo, index.next().pageName.view(), zeroFlag(a1_));
    case Command::Help:
      return pending(PendingGosub, kHelpPage, false);
    case Command::ReqBack:
      return requestBack();
    case Command::GoUp:
      reader_.focusPrev();
      return ResultDone;
    case Command::GoDown:
      reader_.focusNext();
      return ResultDone;
    case Command::ShowMsg:
      return showArguments();
    case Command::Run:
      return recordRun();
    case Command::Delay:
      pc::machine().clock().delay(
          static_cast<uint32_t>(clampArg(a1_, limits::kDelayDefaultMs, 0, limits::kDelayMaxMs)));
      return ResultDone;
    case Command::Sound:
      return sound();
    case Command::ResumeLast:
      return resumeLast();
    case Command::Show:
      if (PageObject* object = findObject(reader_, a1_)) rqm::show(object, true);
      return ResultDone;
    case Command::Hide:
      return hideObject();
    case Command::Move:
      return moveObjectBy();
    case Command::OnKey:
      return onKey();
    case Command::InString:
      return inString();
    case Command::OnKeyError:
      rqm::showMessage("%s", pc::translate(texts::kOnKeyHelp));
      return ResultDone;
    case Command::InStringError:
      rqm::showMessage("%s", pc::translate(texts::kInStringHelp));
      return ResultDone;
    case Command::Forward:
      return forward();
    case Command::Timer:
      return timer();
    case Command::Blink:
      return blink();
    case Command::Send:
      return send();
    case Command::Pass:
      return pass();
    case Command::Quit:
      return pending(PendingQuit, "", false);
  }
  return ResultNotHandled;
}

// Runs a delivery that may change the page at once. When a card was emptied
// meanwhile, the script of the line that asked for it may be gone: unless it
// is the book script, the handler stops.
template <typename Delivery>
CommandResult Interpreter::nested(Delivery delivery, CommandResult result) {
  // Noted before the delivery, which may run other scripts and leave another current object
  // behind.
  const ScriptObject* holder = scriptState.currentObject;
  const uint32_t clears = reader_.changes.cardClears;
  delivery();
  // Comparing the counter with its earlier value also notices a card that was cleared and filled
  // again in between, which a look at the card itself would miss.
  if (reader_.changes.cardClears != clears && holder != &reader_.script()) return ResultStop;
  return result;
}

CommandResult Interpreter::pending(int16_t action, std::string_view target, bool noTrail) {
  reader_.pending.ask(action, target, noTrail);
  return ResultStop;
}

// After a completed wait the page starts again; otherwise the book may
// answer "goBack" before the built-in does.
CommandResult Interpreter::requestBack() {
  return nested(
      [this] {
        // While closing events run a page change is already under way, so the request is dropped.
        if (reader_.closingEventsRun()) return;
        if (reader_.wait.steps > 0) {
          reloadPage(reader_, false, true);
          // The reload does not count as the opening event here, so in run mode it is sent
          // separately, to the page card as it stands after the reload.
          if (runMode()) sendMessage(reader_, *reader_.pageCard, events::kOpenPage);
        } else {
          sendMessage(reader_, *reader_.pageCard, commands::kGoBack);
        }
      },
      ResultDone);
}

CommandResult Interpreter::showArguments() {
  Globuf& buffer = globuf();
  // Remembered so that only a successful acquire is matched by a release at the end.
  const bool taken = buffer.acquire() != 0;
  std::string text;
  for (int i = 1; tokens_.argument(i) != nullptr; ++i) {
    // Each argument gets its own line: the arguments "one" and "two" give "one", a line break and
    // "two".
    if (i > 1) text += '\n';
    text += tokens_.argument(i);
  }
  // Passed through "%s" because the text comes from the book, and a percent sign in it must not be
  // read as a format.
  rqm::showMessage("%s", text.c_str());
  if (taken) buffer.release();
  return ResultDone;
}

CommandResult Interpreter::recordRun() {
  // The whole line is kept, since the program is started only when the pending action is carried
  // out, after this handler has stopped.
  reader_.runRequest.record(tokens_);
  reader_.pending.action = PendingRun;
  return ResultStop;
}

CommandResult Interpreter::sound() {
  const int16_t hz = clampArg(a1_, limits::kSoundDefaultHz, 0, limits::kSoundMaxHz);
  const int16_t ms = clampArg(a2_, limits::kSoundDefaultMs, 0, limits::kSoundMaxMs);
  pc::Machine& machine = pc::machine();
  // A frequency up to kSilentMaxHz leaves the speaker off but still waits the full time, so a
  // script can use it as a rest between tones.
  if (hz > limits::kSilentMaxHz) machine.speaker().on(static_cast<uint32_t>(hz));
  machine.clock().delay(static_cast<uint32_t>(ms));
  machine.speaker().off();
  return ResultDone;
}

CommandResult Interpreter::resumeLast() {
  if (!reader_.bookOpen() || !fileExists(reader_.bookData.name.c_str(), kRecordExtension))
    return ResultDone;
  // Resuming may change the page, and with it the script that holds this line, so it runs inside
  // nested.
  return nested([this] { reader_.handle(CmdResume); }, ResultDone);
}

CommandResult Interpreter::hideObject() {
  if (PageObject* object = findObject(reader_, a1_)) {
    rqm::hide(object, !zeroFlag(a2_));
    // Any blinking ends as well, so that it does not go on switching an object the script wants
    // hidden.
    stopBlinking(object);
  }
  return ResultDone;
}

// A sign moves by the number after it; anything else sets the coordinate.
int16_t coordinate(const char* argument, int16_t current) {
  // With current at 100, "+20" gives 120, "-20" gives 80 and "20" gives 20. A leading minus
  // therefore means a step back and not a negative position.
  if (argument[0] == '+' || argument[0] == '-') {
    const int16_t delta = readNumber16(argument + 1);
    return static_cast<int16_t>(argument[0] == '+' ? current + delta : current - delta);
  }
  return readNumber16(argument);
}

CommandResult Interpreter::moveObjectBy() {
  if (a1_ == nullptr || a2_ == nullptr) return ResultDone;
  PageObject* object = findObject(reader_, a1_);
  // A hidden object is left where it is, so a script has to show it before moving it.
  if (object == nullptr || object->hidden) return ResultDone;
  vistel::Point to = object->origin;
  to.x = coordinate(a2_, to.x);
  // Without a third argument only x changes and y keeps its value.
  if (a3_ != nullptr) to.y = coordinate(a3_, to.y);
  moveObject(*object, to);
  return ResultDone;
}

// "#s" accepts s and S, "!S" only S, "x1b" the key of that code.
void readKeySpecification(Wait& wait, const char* keyText) {
  const auto c = static_cast<unsigned char>(keyText[1]);
  switch (keyText[0]) {
    case '#':
      wait.keyA = pc::asciiLower(c);
      wait.keyB = pc::asciiUpper(c);
      break;
    case '!':
      wait.keyA = wait.keyB = c;
      break;
    case 'x':
    case 'X':
      // The digits after the x are read as hexadecimal, so "x1b" gives 27. Both keys get the same
      // code, so upper and lower case are not paired as they are for '#'.
      wait.keyA = wait.keyB = static_cast<uint16_t>(std::strtoul(keyText + 1, nullptr, kHexBase));
      break;
    default:
      break;
  }
}

CommandResult Interpreter::onKey() {
  if (a1_ == nullptr || a2_ == nullptr) return ResultStop;
  readKeySpecification(reader_.wait, a1_);
  copyText(reader_.wait.message, a2_);
  // The object whose script asked is stored with the wait, because currentObject may be another
  // one by the time the key arrives. Keys, message and target are filled in before enterWait
  // starts the wait.
  reader_.wait.target = scriptState.currentObject;
  reader_.enterWait(WaitKey);
  return ResultStop;
}

CommandResult Interpreter::inString() {
  // All three arguments and an existing object are needed; otherwise no wait begins, yet the
  // handler still stops.
  if (a1_ == nullptr || a2_ == nullptr || a3_ == nullptr) return ResultStop;
  PageObject* object = findObject(reader_, a1_);
  if (object == nullptr) return ResultStop;
  copyText(reader_.wait.expectedText, a2_);
  copyText(reader_.wait.message, a3_);
  reader_.wait.target = scriptState.currentObject;
  reader_.wait.inputObject = object;
  // Emptied before the object is given the buffer, so the redraw does not show an earlier answer.
  reader_.wait.typedText[0] = '\0';
  // The object shows the buffer itself while the answer is typed.
  object->text.setText(reader_.wait.typedText.data(), 0);
  rqm::redraw(object);
  reader_.enterWait(WaitString);
  reader_.placeCaret(object);
  return ResultStop;
}

CommandResult Interpreter::forward() {
  if (a1_ == nullptr) return ResultDone;
  // Only the exact text "0" ends the wait; unlike zeroFlag, this takes "0k" as a message. Both
  // branches return ResultDone, so the handler goes on, where onKey and inString stop it.
  if (std::strcmp(a1_, "0") == 0) {
    reader_.endWait(false);
    return ResultDone;
  }
  copyText(reader_.wait.message, a1_);
  reader_.wait.target = scriptState.currentObject;
  reader_.enterWait(WaitForward);
  return ResultDone;
}

CommandResult Interpreter::timer() {
  const int16_t ms = clampArg(a1_, 0, 0, limits::kTimerMaxMs);
  // An explicit 0 stops the current object's timers, and so does a negative number, which clampArg
  // raises to 0. A missing argument also gives 0 but must stop nothing, hence the test for null.
  if (a1_ != nullptr && ms == 0) {
    killTimersOf(scriptState.currentObject);
  } else if (ms > 0 && a2_ != nullptr && !timerExists(scriptState.currentObject, a2_)) {
    startTimer(scriptState.currentObject, ms, a2_);
  }
  return ResultDone;
}

CommandResult Interpreter::blink() {
  PageObject* object = findObject(reader_, a1_);
  if (object == nullptr) return ResultDone;
  // The old blinking stops first in either case, so a new pair of times replaces it instead of
  // running beside it.
  stopBlinking(object);
  const int16_t on = clampArg(a2_, limits::kBlinkDefaultMs, 0, limits::kTimerMaxMs);
  const int16_t off = clampArg(a3_, limits::kBlinkDefaultMs, 0, limits::kTimerMaxMs);
  if (on > 0) {
    startBlinker(scriptState.currentObject, object, on, off);
  } else {
    // An on time of 0 only ends the blinking. The object may have been caught in its off phase, so
    // it is told to apply its visibility again.
    object->handle(ObjApplyVisibility);
  }
  return ResultDone;
}

CommandResult Interpreter::send() {
  if (a1_ == nullptr || a2_ == nullptr) return ResultDone;
  PageObject* object = findObject(reader_, a1_);
  if (object == nullptr) return ResultDone;
  // The receiver's script may change the page, so object must not be used after the delivery.
  return nested([this, object] { sendMessage(reader_, *object, a2_); }, ResultDone);
}

CommandResult Interpreter::pass() {
  // With no parent there is nobody to pass to, and the handler ends just as it does after a
  // delivery.
  if (scriptState.currentObject == nullptr || scriptState.currentObject->parent == nullptr)
    return ResultStop;
  ScriptObject& parent = *scriptState.currentObject->parent;
  // A missing argument is sent as an empty message, not as null. The result is ResultStop whether
  // or not cards were cleared.
  return nested([this, &parent] { sendMessage(reader_, parent, a1_ != nullptr ? a1_ : ""); },
                ResultStop);
}

}  // namespace

CommandResult interpretCommand(Reader& reader, const CommandTokens& tokens) {
  if (!tokens.hasCommand()) return ResultNotHandled;
  // Commands such as timer and onKey record the current object as holder or target, so a line run
  // outside any object is counted as the page card's.
  if (scriptState.currentObject == nullptr) scriptState.currentObject = reader.pageCard;
  return Interpreter(reader, tokens).run();
}

PageObject* findObject(Reader& reader, const char* name) {
  if (PageObject* object = findByName(*reader.pageCard, name)) return object;
  return findByName(*reader.backgroundCard, name);
}

int16_t clampArg(const char* argument, int16_t fallback, int16_t minimum, int16_t maximum) {
  if (argument == nullptr) return fallback;
  // The cut to 16 bits comes before the limits: "40000" turns into -25536 and ends at the minimum,
  // not at the maximum. The fallback above is returned as given, without being held to the limits.
  int16_t value = readNumber16(argument);
  if (value < minimum) value = minimum;
  if (value > maximum) value = maximum;
  return value;
}

}  // namespace nuvra
