#pragma once

#include <cstdint>

namespace rqm {

// Messages and answers of the window interface: signed 32-bit codes. The
// library uses negative codes only; positive codes are the application's
// commands and travel through the same channel.
enum : int32_t {
  // Reserved answers.
  MsgNotHandled = -1,  // the same message goes on to the owner
  MsgHandled = 0,      // delivery stops

  MsgKey = -10,
  MsgMouseDown = -20,
  MsgOutsideModal = -21,
  MsgHeldInside = -22,
  MsgHeldOutside = -23,
  MsgDrop = -24,
  MsgClick = -25,
  MsgTrack = -30,
  MsgDrag = -31,
  MsgMoved = -40,
  MsgResized = -41,
  MsgGroupChanged = -42,
  MsgFocusGained = -50,
  MsgFocusLost = -51,
  MsgIsControl = -100,
  MsgTakeFocus = -101,
  MsgDropFocus = -102,
  MsgFocusFirst = -103,
  MsgFocusLast = -104,
  MsgPrev = -105,
  MsgNext = -106,
  MsgHasFocus = -107,
  MsgSaveValue = -108,
  MsgRestoreValue = -109,
  MsgPress = -110,
  MsgSetOn = -120,
  MsgSetOff = -121,
  MsgIsOn = -122,
  MsgGetCode = -150,
  MsgOffDefault = -151,
  MsgLineUp = -154,
  MsgLineDown = -155,
  MsgPageUp = -156,
  MsgPageDown = -157,
  MsgHome = -158,
  MsgEnd = -159,
  MsgOk = -170,
  MsgYes = -171,
  MsgNo = -172,
  MsgCancel = -173,
  MsgMenuOpen = -200,
  MsgMenuClose = -201,
  MsgMenuIsOpen = -202,
  MsgEdited = -300,
  MsgSelectionChanged = -310,
  MsgItemChosen = -311,
  MsgChooseDrive = -900,
  MsgRescan = -901,
};

// How a child follows a change of its parent's size (hAnchor, vAnchor).
enum : int16_t {
  AnchorFixed = 0,
  AnchorMove = 1,     // moves with the right (bottom) edge
  AnchorStretch = 2,  // stretches with it
};

// Flags of View::destroy.
enum : int16_t {
  DestroyFree = 1,     // release the memory too
  DestroyDefault = 3,  // what callers pass
};

// View::background when the view paints no background.
inline constexpr int16_t NoBackground = -1;

// Press states of an EventDispatcher.
enum : int16_t {
  MouseIdle = 0,
  MouseTracking = 1,
  MouseDragging = 2,
};

}  // namespace rqm
