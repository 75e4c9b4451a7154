#pragma once

#include <cstdint>

// The page objects' mode, focus and identification protocol, and the answer
// by which a click asks the Reader to run an event. Signed 32-bit codes sent
// with View::handle; -1 is "not handled" as everywhere.
enum : int32_t {
  ModeNone = 1500,
  ModeRun = 1501,
  ModeEdit = 1502,
  ObjApplyVisibility = 1505,
  ObjFocusSelf = 1520,
  ObjFocusClear = 1521,
  ObjFocusQuery = 1522,
  ObjOpaqueQuery = 1523,
  ObjFocusFirst = 1525,
  ObjFocusNext = 1526,
  ObjFocusPrev = 1527,
  ObjFocusLast = 1528,
  ObjIdentify = 1600,
  CmdDeliverClick = 1700,
};
