/*
 * Turns mouse and touch events into pointer moves and button states in the host input, with
 * canvas_ converting window points to screen pixels. The callbacks recover the object from their
 * user pointer, and its answer tells the browser whether to hold back its own action. buttons_ and
 * touching_ remember what is held, so a release without a matching press on the canvas is dropped.
 * Touch drives the left button through the same buttons_ as the mouse. An event that gets queued
 * also wakes a waiting machine.
 */
#include "platform/web_pointer.h"

#include <emscripten/html5.h>

#include "platform/mouse_driver.h"
#include "platform/web_canvas.h"
#include "platform/web_host.h"

namespace pc {
namespace {

constexpr int kLeftButton = 0;
constexpr int kRightButton = 2;

WebPointer& pointer(void* user) {
  return *static_cast<WebPointer*>(user);
}

EM_BOOL onMouseDown(int, const EmscriptenMouseEvent* e, void* user) {
  return pointer(user).buttonChanged(e->clientX, e->clientY, e->button, true);
}
EM_BOOL onMouseUp(int, const EmscriptenMouseEvent* e, void* user) {
  return pointer(user).buttonChanged(e->clientX, e->clientY, e->button, false);
}
EM_BOOL onMouseMove(int, const EmscriptenMouseEvent* e, void* user) {
  return pointer(user).moved(e->clientX, e->clientY);
}

// Each changed touch point in turn; true holds back the browser's scrolling,
// zooming and the mouse events it would make up from the touch.
template <typename Handle>
EM_BOOL eachChangedTouch(const EmscriptenTouchEvent* e, Handle handle) {
  bool taken = false;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list can also hold fingers that are merely resting, so isChanged is tested first. The
    // loop does not stop at the first point taken, as several fingers may change in one event.
    if (t.isChanged && handle(t)) taken = true;
  }
  return taken;
}

EM_BOOL onTouchStart(int, const EmscriptenTouchEvent* e, void* user) {
  return eachChangedTouch(e, [user](const EmscriptenTouchPoint& t) {
    return pointer(user).touched(t.identifier, t.clientX, t.clientY, true);
  });
}
EM_BOOL onTouchEnd(int, const EmscriptenTouchEvent* e, void* user) {
  return eachChangedTouch(e, [user](const EmscriptenTouchPoint& t) {
    return pointer(user).touched(t.identifier, t.clientX, t.clientY, false);
  });
}
EM_BOOL onTouchMove(int, const EmscriptenTouchEvent* e, void* user) {
  return eachChangedTouch(e, [user](const EmscriptenTouchPoint& t) {
    return pointer(user).touchMoved(t.identifier, t.clientX, t.clientY);
  });
}
EM_BOOL onTouchCancel(int, const EmscriptenTouchEvent*, void* user) {
  pointer(user).touchCancelled();
  return EM_TRUE;
}

}  // namespace

WebPointer::WebPointer(HostInput& input, const WebCanvas& canvas, const char* target)
    : input_(input), canvas_(canvas), target_(target) {
  listen(true);
}

WebPointer::~WebPointer() {
  listen(false);
}

// Moves and releases come from the whole page, so that a press dragged off
// the canvas still ends.
void WebPointer::listen(bool on) {
  // The user pointer is null only together with null callbacks, so pointer() is not reached with
  // it.
  void* user = on ? this : nullptr;
  const char* page = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
  emscripten_set_mousedown_callback(target_, user, EM_TRUE, on ? onMouseDown : nullptr);
  emscripten_set_mouseup_callback(page, user, EM_TRUE, on ? onMouseUp : nullptr);
  emscripten_set_mousemove_callback(page, user, EM_TRUE, on ? onMouseMove : nullptr);
  // Touch needs no page-wide listener: the browser keeps sending a touch's events to the element
  // where it began, even when the finger slides off.
  emscripten_set_touchstart_callback(target_, user, EM_TRUE, on ? onTouchStart : nullptr);
  emscripten_set_touchend_callback(target_, user, EM_TRUE, on ? onTouchEnd : nullptr);
  emscripten_set_touchmove_callback(target_, user, EM_TRUE, on ? onTouchMove : nullptr);
  emscripten_set_touchcancel_callback(target_, user, EM_TRUE, on ? onTouchCancel : nullptr);
}

bool WebPointer::buttonChanged(double clientX, double clientY, int button, bool down) {
  const uint16_t bit = button == kLeftButton    ? kMouseButtonLeft
                       : button == kRightButton ? kMouseButtonRight
                                                : 0;
  // Other buttons, such as the middle one, are left to the browser.
  if (bit == 0) return false;
  // A release only counts for a press the canvas took.
  if (!down && !(buttons_ & bit)) return false;
  // Only this button's bit changes: with both held, releasing the left still reports the right as
  // down.
  buttons_ = down ? (buttons_ | bit) : (buttons_ & ~bit);
  int16_t x = 0, y = 0;
  bool inside = false;
  // The point comes back clamped to the screen, so a release off the canvas is reported at the
  // nearest edge; inside is not needed here.
  canvas_.screenPoint(clientX, clientY, x, y, inside);
  input_.push(HostEvent::buttonsAt(x, y, buttons_));
  nuvra_host_wake();
  // The browser goes on with its own handling: a press gives the canvas the focus.
  return false;
}

bool WebPointer::moved(double clientX, double clientY) {
  int16_t x = 0, y = 0;
  bool inside = false;
  canvas_.screenPoint(clientX, clientY, x, y, inside);
  // Outside the canvas, moves matter only during a drag, which then follows the edge of the
  // screen.
  if (!inside && buttons_ == 0) return false;
  input_.push(HostEvent::move(x, y));
  nuvra_host_wake();
  return false;
}

bool WebPointer::touched(long identifier, double clientX, double clientY, bool down) {
  if (down && touching_) return true;  // a second finger
  // Only the finger that pressed can release. If finger 5 goes down and then 6, the lift of 6 is
  // ignored and the lift of 5 ends the press.
  if (!down && (!touching_ || identifier != touch_)) return true;
  touching_ = down;
  // Meaningful only while touching_ is true; the tests above and in touchMoved check that first.
  touch_ = identifier;
  int16_t x = 0, y = 0;
  bool inside = false;
  canvas_.screenPoint(clientX, clientY, x, y, inside);
  buttons_ = down ? kMouseButtonLeft : 0;
  // A finger lands without having hovered there, so the pointer is moved to the spot before the
  // button goes down.
  if (down) input_.push(HostEvent::move(x, y));
  input_.push(HostEvent::buttonsAt(x, y, buttons_));
  nuvra_host_wake();
  return true;
}

bool WebPointer::touchMoved(long identifier, double clientX, double clientY) {
  // Moves of further fingers do not move the pointer, but the browser is still kept from scrolling
  // or zooming with them.
  if (!touching_ || identifier != touch_) return true;
  int16_t x = 0, y = 0;
  bool inside = false;
  canvas_.screenPoint(clientX, clientY, x, y, inside);
  input_.push(HostEvent::move(x, y));
  nuvra_host_wake();
  return true;
}

void WebPointer::touchCancelled() {
  // With no tracked finger there is no press to end, and a button held by the mouse stays held.
  if (!touching_) return;
  touching_ = false;
  buttons_ = 0;
  // No point is taken from a cancelled touch, so the button is released without giving a position.
  input_.push(HostEvent::buttonsHere(0));
  nuvra_host_wake();
}

}  // namespace pc
