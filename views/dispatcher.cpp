/*
 * Runs the event loop that turns queued keys and presses into messages for views. Keys go to the
 * focus, or to keyFirst when a menu view is set and does not own the focus, and climb the owner
 * chain. A press goes through pressSearch, which chooses the captured view, and the answer decides
 * whether the mouse tracks, drags or goes idle. Until it is idle again the loop reads no new
 * events but routes the stored press once more on each turn.
 */
#include "views/dispatcher.h"

#include "uibase/event_queue.h"
#include "uibase/input_wait.h"
#include "uibase/mouse_source.h"
#include "views/view.h"
#include "views/window_system.h"

namespace rqm {
namespace {

vistel::Point mousePosition() {
  vistel::Point p;
  getMousePos(p);
  return p;
}

}  // namespace

EventDispatcher* currentDispatcher() {
  return windowSystem.dispatcher;
}
void setCurrentDispatcher(EventDispatcher* dispatcher) {
  windowSystem.dispatcher = dispatcher;
}

EventDispatcher::EventDispatcher(View* root_) : root(root_), focus(root_) {}

void EventDispatcher::setFocus(View* view) {
  if (focus != nullptr) focus->handle(MsgFocusLost);
  focus = view;
  // A focus inside the menu view is left out: making it the menu view's owner would close the
  // owner chain into a ring that isOwnedBy could walk forever.
  if (menuView != nullptr && (view == nullptr || !view->isOwnedBy(menuView))) {
    menuView->owner = view;
  }
  if (focus != nullptr) focus->handle(MsgFocusGained);
}

void EventDispatcher::run() {
  running = true;
  EventQueue* queue = windowSystem.queue;
  if (queue != nullptr) queue->flushEvents();
  mouseState = MouseIdle;
  while (running) {
    if (idle) idle(mouseState);
    // The idle callback may have called stop.
    if (!running) break;
    // The loop would spin; waiting for input or the next clock tick (never
    // longer) keeps the processor idle while idle work keeps its pace. Idle
    // work already due (timers falling due together) gets its turns at once.
    const bool nothingQueued = queue == nullptr || queue->eventCount() == 0;
    if ((mouseState != MouseIdle || nothingQueued) && !(idleWorkDue && idleWorkDue()))
      waitForInput();
    if (mouseState == MouseIdle) {
      if (queue != nullptr) {
        queue->getEvent(event, true);
      } else {
        event = Event{};
      }
    }
    route(event);
  }
}

void EventDispatcher::stop() {
  running = false;
}

void EventDispatcher::route(const Event& e) {
  // The loop passes event itself; an event from elsewhere is copied in, because the later steps
  // and the handlers read it from the dispatcher.
  if (&e != &event) event = e;
  if (event.type == EvKey) {
    keyCode = static_cast<uint16_t>(event.code);
    if (focus == nullptr) return;
    const bool fromFocus = keyFirst == nullptr || menuView == nullptr || focus->isOwnedBy(menuView);
    deliver(MsgKey, fromFocus ? focus : keyFirst);
    return;
  }
  if (event.type == EvLeftDown) finishPress(routePress());
}

int32_t EventDispatcher::routePress() {
  if (mouseState == MouseIdle) {
    captured = nullptr;  // nothing of an earlier press is used again
    int32_t answer = pressSearch(root, vistel::Point{event.x, event.y}, modal);
    if (answer == MsgOutsideModal) answer = modal->handle(MsgOutsideModal);
    return answer;
  }
  if (mouseState == MouseTracking) {
    const bool inside = vistel::contains(captured->visible, mousePosition());
    if (isButtonStillDown()) return captured->handle(inside ? MsgHeldInside : MsgHeldOutside);
    mouseState = MouseIdle;
    if (inside) return captured->handle(MsgClick);
    // The answer is dropped on purpose: Control answers MsgDrag here, which would start a drag
    // with the button already up.
    captured->handle(MsgHeldOutside);
    return MsgHandled;
  }
  // Dragging.
  View* target = captured->group != nullptr ? captured->group : captured;
  int32_t answer;
  if (isButtonStillDown()) {
    const vistel::Point p = mousePosition();
    event.x = p.x;
    event.y = p.y;
    View* before = captured;
    answer = pressSearch(root, p, target);
    // Outside the group the drag continues with the view captured before, so the pointer can come
    // back in.
    if (answer == MsgOutsideModal) {
      captured = before;
      answer = MsgDrag;
    }
  } else {
    answer = target->handle(MsgDrop);
  }
  // Idle may last only until finishPress, which turns a MsgTrack answer from the view now under
  // the pointer into tracking again.
  if (answer != MsgDrag) mouseState = MouseIdle;
  return answer;
}

void EventDispatcher::finishPress(int32_t answer) {
  if (answer == MsgTrack && captured != nullptr) {
    mouseState = MouseTracking;
    // The first MsgHeldInside goes out at once, and a MsgDrag answer to it is picked up by the
    // next test.
    answer = captured->handle(MsgHeldInside);
  }
  if (answer == MsgDrag && captured != nullptr) {
    mouseState = MouseDragging;
    return;
  }
  if (answer == MsgNotHandled || answer == MsgHandled) return;
  if (captured != nullptr && captured->owner != nullptr) deliver(answer, captured->owner);
}

int32_t EventDispatcher::pressSearch(View* searchRoot, vistel::Point position, View* limit) {
  View* hit = hitTest(searchRoot, position, nullptr);
  if (hit == nullptr) return MsgHandled;
  if (limit != nullptr && !hit->isOwnedBy(limit)) return MsgOutsideModal;
  // Cleared before the views are asked, so a press that all of them refuse leaves nothing
  // captured.
  captured = nullptr;
  int32_t answer = hit->handle(MsgMouseDown);
  while (answer == MsgNotHandled) {
    hit = hitTest(searchRoot, position, hit);
    if (hit == nullptr) return MsgNotHandled;
    answer = hit->handle(MsgMouseDown);
  }
  captured = hit;
  return answer;
}

int32_t EventDispatcher::deliver(int32_t message, View* view) {
  int32_t answer = message;
  while (view != nullptr) {
    answer = view->handle(message);
    // MsgNotHandled passes the same message on, while any other answer but MsgHandled replaces it:
    // a button answering MsgKey with MsgOk makes its owner receive MsgOk.
    if (answer == MsgNotHandled) answer = message;
    if (answer == MsgHandled) break;
    view = view->owner;
    message = answer;
  }
  return answer;
}

}  // namespace rqm
