#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "script/script_object.h"
#include "views/view.h"

namespace nuvra {

// Every duration lasts at least one tick of about 55 ms.
inline constexpr int32_t kMsPerTick = 55;
constexpr int32_t msToTicks(int32_t milliseconds) {
  return milliseconds / kMsPerTick + 1;
}

// The tick count of the PC clock, 18.2 per second since the machine started.
int32_t clockTicks();

// A one-shot message to a script holder, due at a tick.
class Timer {
 public:
  // A message longer than this is cut when it is delivered.
  static constexpr size_t kMaxDeliveredText = 255;
  // What fire answers.
  static constexpr int16_t kDestroyMe = -1;
  static constexpr int16_t kKeepMe = 0;

  // Due msToTicks (milliseconds) after now; message null for none.
  Timer(ScriptObject* owner, int32_t milliseconds, const char* message);
  virtual ~Timer() = default;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  virtual int16_t fire(int32_t now);
  // The view that blinks; none for a plain timer.
  virtual rqm::View* blinkTarget() const { return nullptr; }

  ScriptObject* owner;  // none once fired
  int32_t dueTime;
  std::optional<std::string> message;
};

// Shows and hides a view in turn until it is removed.
class Blinker : public Timer {
 public:
  // The target is shown at once, with repaint.
  Blinker(ScriptObject* owner, rqm::View* target, int32_t shownMilliseconds,
          int32_t hiddenMilliseconds);

  int16_t fire(int32_t now) override;
  rqm::View* blinkTarget() const override { return target; }

  rqm::View* target;
  int32_t shownTicks;
  int32_t hiddenTicks;
};

Timer& startTimer(ScriptObject* owner, int32_t milliseconds, const char* message);
Blinker& startBlinker(ScriptObject* owner, rqm::View* target, int32_t shownMilliseconds,
                      int32_t hiddenMilliseconds);

// How a fired timer's message reaches its script holder: the reader's
// sendMessage.
using TimerDelivery = std::function<CommandResult(ScriptObject& target, const char* text)>;

// Fires at most one due timer, the one that fell due first (the oldest among
// those due at the same tick), and then delivers its message, after the timer
// is gone; the answer of the delivery, or nothing when nothing was delivered.
std::optional<CommandResult> pollTimers(int32_t now, const TimerDelivery& deliver);
// Whether a timer is due at now, so that the next poll would fire it.
bool timerDue(int32_t now);

void killAllTimers();
void killTimersOf(const ScriptObject* owner);
// Whether a timer of owner carries exactly this message.
bool timerExists(const ScriptObject* owner, const char* text);
// Removes the oldest timer that blinks the view.
void stopBlinking(const rqm::View* view);

}  // namespace nuvra
