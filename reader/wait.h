#pragma once

#include <array>
#include <cstdint>

#include "reader/reader_limits.h"

namespace nuvra {

class PageObject;
class ScriptObject;

enum WaitState : int16_t {
  WaitNone = 0,
  WaitKey = 1,      // "onKey"
  WaitString = 2,   // "inString"
  WaitForward = 3,  // "fwd"
};

// What the page waits for: a key ("onKey"), a typed answer ("inString") or
// Enter ("fwd"), started by a handler and ended by the person. A wait that
// ends sends its message to the script holder that started it.
struct Wait {
  int16_t state = WaitNone;
  ScriptObject* target = nullptr;                     // the holder whose handler started the wait
  std::array<char, limits::kWaitTextSize> message{};  // sent to target at the end
  // "onKey": the key codes that answer, the two cases of a letter or one key.
  uint16_t keyA = 0;
  uint16_t keyB = 0;
  // "inString": the object that shows the answer while it is typed, the
  // answer expected, and what has been typed so far.
  PageObject* inputObject = nullptr;
  std::array<char, limits::kWaitTextSize> expectedText{};
  std::array<char, limits::kWaitTextSize> typedText{};
  // The waits ended since the page was shown; with any, "reqBack" restarts
  // the page instead of going back.
  int16_t steps = 0;
  // The clock tick at which the caret of "inString" blinks next.
  int32_t nextBlinkTick = 0;

  bool active() const { return state != WaitNone; }
};

}  // namespace nuvra
