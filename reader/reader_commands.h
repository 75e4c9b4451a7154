#pragma once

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

}  // namespace nuvra
