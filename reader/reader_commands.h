#pragma once

#include <cstddef>
#include <cstdint>

#include "content/content_messages.h"

namespace nuvra {

// The Reader's commands: the messages its handle receives from menu items,
// bar buttons, keys, the input catcher and page objects. CmdDeliverClick
// (1700) is the page objects' answer to a click (content/content_messages.h).
enum : int32_t {
  CmdAbout = 100,
  CmdOpenBook = 101,
  CmdRestart = 102,
  CmdResume = 103,
  CmdEditMode = 105,
  CmdRunMode = 106,
  CmdExit = 120,
  CmdGoFirst = 200,
  CmdGoPrev = 201,
  CmdGoNext = 202,
  CmdReqBack = 203,
  CmdReturn = 204,
  CmdHelp = 205,
  CmdProceed = 210,
  CmdRefuse = 1507,
  CmdFocusNext = 1530,
  CmdFocusPrev = 1531,
  CmdUpdateMenus = 1550,
  CmdRepaintPage = 1551,
  CmdReloadPage = 1552,
};

// The one navigation a message may ask for; sendMessage carries it out after
// the message has been handled.
enum PendingAction : int16_t {
  PendingNone = 0,
  PendingGo = 1,
  PendingGosub = 2,
  PendingReturn = 3,
  PendingGoBack = 4,
  PendingRun = 5,
  PendingQuit = 6,
};

enum WaitState : int16_t {
  WaitNone = 0,
  WaitKey = 1,      // "onKey"
  WaitString = 2,   // "inString"
  WaitForward = 3,  // "fwd"
};

namespace reader {

// The script messages of the bar's commands and of the arrow keys.
inline constexpr const char* kGoFirst = "goFirst";
inline constexpr const char* kGoPrev = "goPrev";
inline constexpr const char* kGoNext = "goNext";
inline constexpr const char* kReqBack = "reqBack";
inline constexpr const char* kReturn = "return";
inline constexpr const char* kHelp = "help";
inline constexpr const char* kGoUp = "goUp";
inline constexpr const char* kGoDown = "goDown";

// The caret of "inString": as wide as a "0" of the object's font, this high,
// blinking every this many clock ticks.
inline constexpr int16_t kCaretHeight = 2;
inline constexpr int32_t kCaretBlinkTicks = 3;

// Texts of waits and answers hold at most 255 characters and their NUL.
inline constexpr size_t kWaitTextSize = 256;
// "run": the copies of its arguments with their NULs, and their addresses.
inline constexpr size_t kRunTextSize = 512;
inline constexpr size_t kRunArgSlots = 8;

// Arguments of "delay" and "sound": default, minimum, maximum.
inline constexpr int16_t kDelayDefaultMs = 50;
inline constexpr int16_t kDelayMaxMs = 200;
inline constexpr int16_t kSoundDefaultHz = 800;
inline constexpr int16_t kSoundMaxHz = 32767;
inline constexpr int16_t kSoundDefaultMs = 100;
inline constexpr int16_t kSoundMaxMs = 500;
// At or below this frequency the speaker divisor does not fit in 16 bits:
// the tone is silent for its duration.
inline constexpr int16_t kSilentMaxHz = 18;
// Arguments of "timer" and "blink".
inline constexpr int16_t kTimerMaxMs = 32767;
inline constexpr int16_t kBlinkDefaultMs = 400;

inline constexpr const char* kHelpPage = "help";
inline constexpr const char* kRecordExtension = ".ilr";
// The record is written under this extension and renamed when complete.
inline constexpr const char* kRecordTempExtension = ".$$$";

// Page events, in the order of a page change.
inline constexpr const char* kClosePage = "@closePage";
inline constexpr const char* kCloseBkg = "@closeBkg";
inline constexpr const char* kOpenBkg = "@openBkg";
inline constexpr const char* kOpenPage = "@openPage";
inline constexpr const char* kCanResume = "@canResume";
inline constexpr const char* kOnKeyError = "@onKeyErr";
inline constexpr const char* kInStringError = "@inStrErr";

inline constexpr const char* kNamedFormat = "%s:\n\n \"%s\"";
inline constexpr const char* kPageNotFound = "Pagina non trovata";
inline constexpr const char* kPageInvalid = "Pagina non valida";
inline constexpr const char* kBackgroundInvalid = "Sfondo non valido";
inline constexpr const char* kStackFull = "Gosub non eseguibile: stack pieno";
inline constexpr const char* kStackEmpty = "Return non eseguibile: stack vuoto";
inline constexpr const char* kTrailEmpty = "GoBack non eseguibile: trail vuoto";
inline constexpr const char* kRecordFailed =
    "Non \x8a stato possibile registrare la lettura corrente";
inline constexpr const char* kRecordOtherBook =
    "La lettura \"%s\" non appartiene a questo libro \"%s\" ma al libro \"%s\".";
inline constexpr const char* kResumeFailed = "Non \x8a stato possibile riprendere l'ultima lettura";
inline constexpr const char* kOnKeyHelp =
    "* Batti il tasto richiesto\n\nPer rispondere automaticamente,\ntieni premuto Shift mentre "
    "batti Invio.\n\n(prima, batti Invio per uscire da qui)";
inline constexpr const char* kInStringHelp =
    "* Scrivi esattamente quanto richiesto, inclusi eventuali spazi (puoi correggere con "
    "Backspace).\n\nPer rispondere automaticamente,\ntieni premuto Shift mentre batti "
    "Invio.\n(prima, batti Invio per uscire da qui)";

}  // namespace reader

}  // namespace nuvra
