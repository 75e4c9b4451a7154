#pragma once

#include <array>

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

// Every word the interpreter answers itself, events included.
inline constexpr std::array kBuiltinWords = {
    events::kDoubleClick,   commands::kGo,         commands::kGosub,    commands::kReturn,
    commands::kGoBack,      commands::kGoFirst,    commands::kGoPrev,   commands::kGoNext,
    commands::kHelp,        commands::kReqBack,    commands::kGoUp,     commands::kGoDown,
    commands::kShowMsg,     commands::kRun,        commands::kDelay,    commands::kSound,
    events::kOpenPage,      events::kClosePage,    events::kOpenBkg,    events::kCloseBkg,
    events::kCanResume,     commands::kResumeLast, commands::kShow,     commands::kHide,
    commands::kMove,        commands::kOnKey,      commands::kInString, events::kOnKeyError,
    events::kInStringError, commands::kForward,    commands::kTimer,    commands::kBlink,
    commands::kSend,        commands::kPass,       commands::kQuit,
};

// The commands whose first argument names an object of the page or the
// background.
inline constexpr std::array kObjectCommands = {commands::kSend,  commands::kShow,
                                               commands::kHide,  commands::kMove,
                                               commands::kBlink, commands::kInString};

}  // namespace nuvra
