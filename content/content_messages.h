#pragma once

#include <cstdint>

#include "script/vocabulary.h"

namespace nuvra {

// The page objects' protocol: modes, focus moves and identification, sent
// with a view's handle. Answers follow the window interface's rule: -1 not
// handled, 0 handled, any other value a new message for the owner.
enum : int32_t {
  // Mode messages: the object adopts the code as its mode.
  ModeNone = 1500,  // a card before reading starts: presses are absorbed
  ModeRun = 1501,   // the page is live
  ModeEdit = 1502,  // never set by the reader

  ObjApplyVisibility = 1505,  // hidden exactly when initiallyHidden is set

  ObjFocusSelf = 1520,    // try to take the focus itself
  ObjFocusClear = 1521,   // drop the object's focus and its hot word's
  ObjFocusQuery = 1522,   // 0 when the object or a hot word has the focus
  ObjOpaqueQuery = 1523,  // cards only: 0 when the fill paints every pixel
  ObjFocusFirst = 1525,
  ObjFocusNext = 1526,
  ObjFocusPrev = 1527,
  ObjFocusLast = 1528,

  ObjIdentify = 1600,  // every page object answers 0

  // The answer to a click: the reader runs the event named in
  // handlerNameBuffer on clickedObject's script.
  CmdDeliverClick = 1700,
};

// handlerNameBuffer holds a NUL-terminated event name of at most 127 characters.
inline constexpr int kHandlerNameSize = 128;

}  // namespace nuvra
