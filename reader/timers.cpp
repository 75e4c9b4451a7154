#include "reader/timers.h"

#include <algorithm>
#include <array>

#include "platform/machine.h"
#include "reader/app_state.h"
#include "views/drawing.h"

namespace nuvra {
namespace {

// An empty list gives its storage back, so that no timer of a finished
// reading is left on the far heap when the window system counts what was lost.
void releaseIfEmpty() {
  if (appState.timerList.empty()) std::vector<std::unique_ptr<Timer>>().swap(appState.timerList);
}

void removeTimer(const Timer* timer) {
  auto it = std::find_if(appState.timerList.begin(), appState.timerList.end(),
                         [timer](const std::unique_ptr<Timer>& t) { return t.get() == timer; });
  if (it != appState.timerList.end()) appState.timerList.erase(it);
  releaseIfEmpty();
}

// Of the timers due at now, the one that fell due first; the list is oldest
// first, so among equals the oldest. Timers held back (by a modal box, a
// "delay", a long handler) thus fire in the order they fell due.
Timer* firstDue(int32_t now) {
  Timer* first = nullptr;
  for (const std::unique_ptr<Timer>& timer : appState.timerList) {
    if (timer->dueTime > now || timer->owner == nullptr) continue;
    if (first == nullptr || timer->dueTime < first->dueTime) first = timer.get();
  }
  return first;
}

}  // namespace

int32_t clockTicks() {
  return static_cast<int32_t>(pc::machine().clock().ticks());
}

Timer::Timer(ScriptObject* timerOwner, int32_t milliseconds, const char* text)
    : owner(timerOwner), dueTime(clockTicks() + msToTicks(milliseconds)) {
  if (text != nullptr) message = text;
}

int16_t Timer::fire(int32_t) {
  ScriptObject* target = owner;
  owner = nullptr;
  if (message) {
    appState.firedTarget = target;
    const size_t n = std::min(message->size(), kMaxDeliveredText);
    message->copy(appState.firedText.data(), n);
    appState.firedText[n] = '\0';
  }
  return kDestroyMe;
}

Blinker::Blinker(ScriptObject* blinkOwner, rqm::View* view, int32_t shownMilliseconds,
                 int32_t hiddenMilliseconds)
    : Timer(blinkOwner, shownMilliseconds, nullptr),
      target(view),
      shownTicks(msToTicks(shownMilliseconds)),
      hiddenTicks(msToTicks(hiddenMilliseconds)) {
  rqm::show(target, true);
}

int16_t Blinker::fire(int32_t now) {
  if (target->hidden) {
    rqm::show(target, true);
    dueTime = now + shownTicks;
  } else {
    rqm::hide(target, true);
    dueTime = now + hiddenTicks;
  }
  return kKeepMe;
}

Timer& startTimer(ScriptObject* owner, int32_t milliseconds, const char* message) {
  appState.timerList.push_back(std::make_unique<Timer>(owner, milliseconds, message));
  return *appState.timerList.back();
}

Blinker& startBlinker(ScriptObject* owner, rqm::View* target, int32_t shownMilliseconds,
                      int32_t hiddenMilliseconds) {
  auto blinker = std::make_unique<Blinker>(owner, target, shownMilliseconds, hiddenMilliseconds);
  Blinker& made = *blinker;
  appState.timerList.push_back(std::move(blinker));
  return made;
}

std::optional<CommandResult> pollTimers(int32_t now, const TimerDelivery& deliver) {
  appState.firedTarget = nullptr;
  appState.firedText[0] = '\0';
  if (Timer* timer = firstDue(now)) {
    if (timer->fire(now) == Timer::kDestroyMe) removeTimer(timer);
  }
  if (appState.firedTarget == nullptr) return std::nullopt;
  // The handler may start and kill timers: the list is not walked any more.
  ScriptObject* target = appState.firedTarget;
  const std::string text(appState.firedText.data());
  appState.firedTarget = nullptr;
  return deliver(*target, text.c_str());
}

bool timerDue(int32_t now) {
  return firstDue(now) != nullptr;
}

void killAllTimers() {
  appState.timerList.clear();
  releaseIfEmpty();
}

void killTimersOf(const ScriptObject* owner) {
  std::erase_if(appState.timerList,
                [owner](const std::unique_ptr<Timer>& t) { return t->owner == owner; });
  releaseIfEmpty();
}

bool timerExists(const ScriptObject* owner, const char* text) {
  for (const std::unique_ptr<Timer>& t : appState.timerList) {
    if (t->owner == owner && t->message && text != nullptr && *t->message == text) return true;
  }
  return false;
}

void stopBlinking(const rqm::View* view) {
  auto it =
      std::find_if(appState.timerList.begin(), appState.timerList.end(),
                   [view](const std::unique_ptr<Timer>& t) { return t->blinkTarget() == view; });
  if (it != appState.timerList.end()) appState.timerList.erase(it);
  releaseIfEmpty();
}

}  // namespace nuvra
