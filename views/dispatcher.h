#pragma once

#include <cstdint>
#include <functional>

#include "graphics/rect.h"
#include "uibase/event.h"

namespace rqm {

class View;

// Called once per loop turn with the dispatcher's mouseState.
using IdleFunction = std::function<void(int16_t mouseState)>;
// Asked before the loop waits for input: true while idle work is due now (a
// timer that has fallen due), so that the next turn comes without waiting.
using IdleWorkDue = std::function<bool()>;

// One event loop: takes events from the window system's queue and turns each
// into one message, delivered by direct calls of `handle` and passed up the
// owner chain by the answers.
class EventDispatcher {
 public:
  explicit EventDispatcher(View* root);

  // Tells the old focus MsgFocusLost and the new one MsgFocusGained, and keeps
  // the menu view's owner pointing at the focus.
  void setFocus(View* view);
  void run();   // returns after `stop`
  void stop();  // the loop ends after the current turn
  void route(const Event& e);
  // Up the owner chain from view; returns the last answer.
  int32_t deliver(int32_t message, View* view);
  // Offers a press top-down to the views under position; the view that
  // accepts becomes captured. MsgOutsideModal when the view hit is not on
  // limit's owner chain.
  int32_t pressSearch(View* searchRoot, vistel::Point position, View* limit);

  View* root = nullptr;
  View* focus = nullptr;
  View* keyFirst = nullptr;
  View* menuView = nullptr;
  View* modal = nullptr;
  int16_t mouseState = 0;
  IdleFunction idle;
  IdleWorkDue idleWorkDue;  // null: the idle work never holds back the wait
  View* captured = nullptr;
  uint16_t keyCode = 0;
  Event event{};
  bool running = false;

 private:
  int32_t routePress();
  void finishPress(int32_t answer);
};

// The one current dispatcher; handlers read the key code, the event and the
// focus from it. Null before the window system starts.
EventDispatcher* currentDispatcher();
void setCurrentDispatcher(EventDispatcher* dispatcher);

}  // namespace rqm
