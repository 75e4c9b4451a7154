#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The book language's own words: the events the reader sends to the scripts
// and the commands its interpreter carries out. The interpreter dispatches on
// them, the reader and the pages send them, the book tool checks books
// against them.
namespace nuvra {

// The events, in the order of a page change where they belong to one.
namespace events {
inline constexpr const char* kClick = "@click";  // also the opening lines of a script
inline constexpr const char* kDoubleClick = "@dblClick";
inline constexpr const char* kClosePage = "@closePage";
inline constexpr const char* kCloseBkg = "@closeBkg";
inline constexpr const char* kOpenBkg = "@openBkg";
inline constexpr const char* kOpenPage = "@openPage";
inline constexpr const char* kCanResume = "@canResume";
// Enter given to "onKey" and "inString" with the wrong answer.
inline constexpr const char* kOnKeyError = "@onKeyErr";
inline constexpr const char* kInStringError = "@inStrErr";
}  // namespace events

// The command words.
namespace commands {
// Navigation: the reader carries it out once the message has been handled.
inline constexpr const char* kGo = "go";
inline constexpr const char* kGosub = "gosub";
inline constexpr const char* kReturn = "return";
inline constexpr const char* kGoBack = "goBack";
inline constexpr const char* kGoFirst = "goFirst";
inline constexpr const char* kGoPrev = "goPrev";
inline constexpr const char* kGoNext = "goNext";
inline constexpr const char* kHelp = "help";  // a gosub to the page named like it
inline constexpr const char* kReqBack = "reqBack";
inline constexpr const char* kQuit = "quit";
// The keyboard focus on the page.
inline constexpr const char* kGoUp = "goUp";
inline constexpr const char* kGoDown = "goDown";
// Messages, sounds and programs.
inline constexpr const char* kShowMsg = "showMsg";
inline constexpr const char* kRun = "run";
inline constexpr const char* kDelay = "delay";
inline constexpr const char* kSound = "sound";
inline constexpr const char* kResumeLast = "resumeLast";
// The page's objects.
inline constexpr const char* kShow = "show";
inline constexpr const char* kHide = "hide";
inline constexpr const char* kMove = "move";
inline constexpr const char* kBlink = "blink";
inline constexpr const char* kSend = "send";
// Waits and timers.
inline constexpr const char* kOnKey = "onKey";
inline constexpr const char* kInString = "inString";
inline constexpr const char* kForward = "fwd";
inline constexpr const char* kTimer = "timer";
inline constexpr const char* kPass = "pass";
}  // namespace commands

// The page "help" shows.
inline constexpr const char* kHelpPage = "help";

// The events the reader itself sends to the scripts.
inline constexpr std::array kReaderEvents = {
    events::kClick,     events::kDoubleClick, events::kClosePage,
    events::kCloseBkg,  events::kOpenBkg,     events::kOpenPage,
    events::kCanResume, events::kOnKeyError,  events::kInStringError,
};

// What an argument of a command names.
enum class Argument : uint8_t {
  Nothing,  // the command takes none
  Page,     // a page of the index
  Object,   // an object of the page or its background
  Number,   // a decimal number, cut to 16 bits
  Text,     // anything: a message, a key, a text to show or a program
};

// The interpreter's commands, one for each word of the vocabulary.
enum class Command : uint8_t {
  DoubleClick,
  Go,
  Gosub,
  Return,
  GoBack,
  GoFirst,
  GoPrev,
  GoNext,
  Help,
  ReqBack,
  GoUp,
  GoDown,
  ShowMsg,
  Run,
  Delay,
  Sound,
  OpenPage,
  ClosePage,
  OpenBkg,
  CloseBkg,
  CanResume,
  ResumeLast,
  Show,
  Hide,
  Move,
  OnKey,
  InString,
  OnKeyError,
  InStringError,
  Forward,
  Timer,
  Blink,
  Send,
  Pass,
  Quit,
};

// One word of the vocabulary, with what the interpreter makes of its
// arguments and what the book tool checks them against.
struct Word {
  const char* word;
  Command command;
  bool runModeOnly;     // not recognised outside run mode
  Argument first;       // what the first argument names
  int8_t needed;        // arguments it needs to do anything
  bool shortIsUnknown;  // with fewer it is not recognised at all
  uint8_t numbers;      // bit i: argument i is a number
  int8_t message;       // the argument that is a message sent on (0: none)
};

namespace vocabulary_args {
inline constexpr uint8_t kA1 = 1 << 1;
inline constexpr uint8_t kA2 = 1 << 2;
inline constexpr uint8_t kA3 = 1 << 3;
}  // namespace vocabulary_args

// Every word the interpreter answers itself, events included, in the order
// it compares them.
inline constexpr std::array<Word, 35> kVocabulary = {{
    // word, command, run mode only, first argument, arguments needed, unknown
    // without them, number arguments, message argument
    {events::kDoubleClick, Command::DoubleClick, false, Argument::Nothing, 0, false, 0, 0},
    {commands::kGo, Command::Go, false, Argument::Page, 1, true, 0, 0},
    {commands::kGosub, Command::Gosub, false, Argument::Page, 1, true, 0, 0},
    {commands::kReturn, Command::Return, false, Argument::Nothing, 0, false, 0, 0},
    {commands::kGoBack, Command::GoBack, false, Argument::Nothing, 0, false, 0, 0},
    {commands::kGoFirst, Command::GoFirst, false, Argument::Nothing, 0, false, 0, 0},
    {commands::kGoPrev, Command::GoPrev, false, Argument::Text, 0, false, 0, 0},
    {commands::kGoNext, Command::GoNext, false, Argument::Text, 0, false, 0, 0},
    {commands::kHelp, Command::Help, false, Argument::Nothing, 0, false, 0, 0},
    {commands::kReqBack, Command::ReqBack, false, Argument::Nothing, 0, false, 0, 0},
    {commands::kGoUp, Command::GoUp, false, Argument::Nothing, 0, false, 0, 0},
    {commands::kGoDown, Command::GoDown, false, Argument::Nothing, 0, false, 0, 0},
    {commands::kShowMsg, Command::ShowMsg, false, Argument::Text, 0, false, 0, 0},
    {commands::kRun, Command::Run, false, Argument::Text, 1, false, 0, 0},
    {commands::kDelay, Command::Delay, false, Argument::Number, 0, false, vocabulary_args::kA1, 0},
    {commands::kSound, Command::Sound, false, Argument::Number, 0, false,
     vocabulary_args::kA1 | vocabulary_args::kA2, 0},
    {events::kOpenPage, Command::OpenPage, false, Argument::Nothing, 0, false, 0, 0},
    {events::kClosePage, Command::ClosePage, false, Argument::Nothing, 0, false, 0, 0},
    {events::kOpenBkg, Command::OpenBkg, false, Argument::Nothing, 0, false, 0, 0},
    {events::kCloseBkg, Command::CloseBkg, false, Argument::Nothing, 0, false, 0, 0},
    {events::kCanResume, Command::CanResume, false, Argument::Nothing, 0, false, 0, 0},
    {commands::kResumeLast, Command::ResumeLast, false, Argument::Nothing, 0, false, 0, 0},
    {commands::kShow, Command::Show, false, Argument::Object, 1, false, 0, 0},
    {commands::kHide, Command::Hide, false, Argument::Object, 1, false, 0, 0},
    {commands::kMove, Command::Move, false, Argument::Object, 2, false,
     vocabulary_args::kA2 | vocabulary_args::kA3, 0},
    {commands::kOnKey, Command::OnKey, true, Argument::Text, 2, false, 0, 2},
    {commands::kInString, Command::InString, true, Argument::Object, 3, false, 0, 3},
    {events::kOnKeyError, Command::OnKeyError, false, Argument::Nothing, 0, false, 0, 0},
    {events::kInStringError, Command::InStringError, false, Argument::Nothing, 0, false, 0, 0},
    {commands::kForward, Command::Forward, true, Argument::Text, 1, false, 0, 1},
    // "timer 0" alone removes the timers; a time above 0 needs its message.
    {commands::kTimer, Command::Timer, false, Argument::Number, 1, false, vocabulary_args::kA1, 2},
    {commands::kBlink, Command::Blink, false, Argument::Object, 1, false,
     vocabulary_args::kA2 | vocabulary_args::kA3, 0},
    {commands::kSend, Command::Send, false, Argument::Object, 2, false, 0, 0},
    {commands::kPass, Command::Pass, false, Argument::Text, 1, false, 0, 1},
    {commands::kQuit, Command::Quit, false, Argument::Nothing, 0, false, 0, 0},
}};

// The word of the vocabulary that is exactly this one (case counts), or null.
const Word* findWord(std::string_view word);

// Whether the reader sends this event itself.
bool isReaderEvent(std::string_view name);

}  // namespace nuvra
