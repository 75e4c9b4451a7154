/*
 * Connects the mouse driver to the event queue and the software cursor. initMouse detects the
 * driver and registers mouseHandler, which the driver then calls with condition bits and a
 * position; the handler redraws a visible cursor and posts button events. The remaining functions
 * call the driver through the register block in uiBase.mouse and do their work only while a mouse
 * is present. Saving and restoring the driver state form a pair, with the cursor hidden in
 * between.
 */
#include "uibase/mouse_source.h"

#include "graphics/draw_state.h"
#include "graphics/image.h"
#include "platform/machine.h"
#include "uibase/event_queue.h"
#include "uibase/mouse_source_state.h"
#include "uibase/ui_base_state.h"

namespace rqm {
namespace {

MouseSourceState& m = uiBase.mouse;

// What the driver told the handler, for both buttons.
struct HandlerCall {
  uint16_t conditions;
  uint32_t now;  // clock ticks
  uint16_t shift;
  int16_t x, y;
};

// One button: its condition bits, its event types and the times the source
// keeps of it.
struct Button {
  uint16_t downBit, upBit;
  int16_t downType, upType;
  uint32_t& lastDownTime;  // of its last press
  uint32_t& lastTime;      // of its last event of either kind
};

// Posts the event of one button; the press wins when the driver reports press
// and release together.
void postButton(const HandlerCall& call, const Button& button) {
  // A call that reports only movement, or only the other button, posts nothing for this one.
  if ((call.conditions & (button.downBit | button.upBit)) == 0) return;
  Event e;
  e.type = (call.conditions & button.downBit) != 0 ? button.downType : button.upType;
  e.time = call.now;
  e.x = call.x;
  e.y = call.y;
  e.shift = call.shift;
  if (e.type == button.downType) {
    // Unsigned subtraction stays right when the tick counter wraps. With a limit of 6 ticks, a
    // press 5 ticks after the last one gets code 1 and a press after 6 gets 0.
    const int32_t since = static_cast<int32_t>(call.now - button.lastDownTime);
    e.code = since < m.doubleClickTicks ? 1 : 0;
    // Updated by double clicks too, so a quick third press is measured from the second and also
    // gets code 1.
    button.lastDownTime = call.now;
  }
  if (m.queue != nullptr) m.queue->postEvent(e);
  button.lastTime = call.now;
}

// The register block takes the handler by address, so it is kept in an object that lasts as long
// as the program.
const pc::MouseEventHandler registeredHandler = mouseHandler;

}  // namespace

void mouseHandler(uint16_t conditions, int16_t x, int16_t y) {
  pc::Machine& machine = pc::machine();
  const uint32_t now = machine.clock().ticks();
  const uint16_t shift = machine.keyboard().shiftFlags();
  // Any other count means the main program has hidden the cursor, perhaps to draw, so the handler
  // must leave the screen alone.
  if ((conditions & pc::kMouseMoved) != 0 && m.hideCount == 0) {
    // The main program may be anywhere: its whole drawing state, clip
    // included, is put back afterwards.
    vistel::DrawStateRecord state;
    vistel::saveState(state);
    vistel::Rect clip;
    vistel::getClip(clip);
    // Erasing comes first; otherwise the new save area would pick up pixels of the old cursor.
    eraseDrawnCursor();
    drawCursorAt(x, y);
    vistel::setClip(clip);
    vistel::restoreState(state);
  }
  // Both buttons are checked on each call, so one call can post two events, the left one first.
  const HandlerCall call{conditions, now, shift, x, y};
  postButton(call, Button{pc::kMouseLeftDown, pc::kMouseLeftUp, EvLeftDown, EvLeftUp,
                          m.lastLeftDownTime, m.lastLeftTime});
  postButton(call, Button{pc::kMouseRightDown, pc::kMouseRightUp, EvRightDown, EvRightUp,
                          m.lastRightDownTime, m.lastRightTime});
}

void initMouse(EventQueue* queue) {
  // Cleared before detection, so an early return leaves the other operations inactive.
  m.present = false;
  if (pc::machine().vectors().get(pc::kVectorMouse).isNull()) return;
  // Counts as hidden once: the handler draws no cursor until the count reaches 0.
  m.hideCount = -1;
  m.font = nullptr;
  m.underCursor.reset();
  m.drawn = false;
  callMouseDriver(pc::kMouseSoftwareReset);
  // The full reset is tried only if the software reset did not answer kMousePresent; ax from
  // whichever call came last then decides whether there is a mouse.
  if (m.regs.ax != pc::kMousePresent) callMouseDriver(pc::kMouseReset);
  m.present = m.regs.ax != 0;
  if (!m.present) return;
  m.queue = queue;
  m.lastLeftTime = m.lastRightTime = 0;
  m.lastLeftDownTime = m.lastRightDownTime = 0;
  m.doubleClickTicks = kDefaultDoubleClickTicks;
  m.drawCursor = drawCursorAt;
  m.eraseCursor = eraseDrawnCursor;
  m.regs.handler = &registeredHandler;
  callMouseDriver(pc::kMouseSetHandler, 0, kMouseHandlerMask);
  // The register block is shared by all driver calls, so the handler pointer is dropped once it
  // has been passed.
  m.regs.handler = nullptr;
  m.savedState.reset();
}

void shutdownMouse() {
  if (!m.present) return;
  m.underCursor.reset();
  m.drawn = false;
  // A state saved and never restored would otherwise stay allocated.
  m.savedState.reset();
  callMouseDriver(pc::kMouseReset);
  m.present = false;
  // postButton tests for null, so a handler call after this point posts nothing.
  m.queue = nullptr;
}

bool mousePresent() {
  return m.present;
}

void setMousePos(vistel::Point p) {
  if (!m.present) return;
  hideCursor();
  callMouseDriver(pc::kMouseSetPosition, 0, static_cast<uint16_t>(p.x), static_cast<uint16_t>(p.y));
  showCursor();
}

void getMousePos(vistel::Point& out) {
  out = m.present ? mousePointerPosition() : vistel::Point{};
}

bool buttonsDown(uint16_t mask) {
  if (!m.present) return false;
  callMouseDriver(pc::kMouseGetState);
  // The driver answers in bx with one bit for each held button.
  return (m.regs.bx & mask) != 0;
}

bool isButtonStillDown() {
  if (!m.present || m.queue == nullptr) return false;
  const Event& last = m.queue->lastEvent();
  // A later event of the same button moves its time on: a press taken from tick 100 with a release
  // at 103 compares 103 with 100 and gives false.
  if (last.type == EvLeftDown) return m.lastLeftTime == last.time;
  if (last.type == EvRightDown) return m.lastRightTime == last.time;
  return false;
}

void setMouseRange(const vistel::Rect& r) {
  if (!m.present) return;
  // x2 and y2 lie just outside the rectangle, while the driver's limits are inclusive: 0 and 640
  // become 0..639.
  callMouseDriver(pc::kMouseHorizontalRange, 0, static_cast<uint16_t>(r.x1),
                  static_cast<uint16_t>(r.x2 - 1));
  callMouseDriver(pc::kMouseVerticalRange, 0, static_cast<uint16_t>(r.y1),
                  static_cast<uint16_t>(r.y2 - 1));
}

void setMickeyRatio(int16_t horizontal, int16_t vertical) {
  if (!m.present) return;
  callMouseDriver(pc::kMouseMickeyRatio, 0, static_cast<uint16_t>(horizontal),
                  static_cast<uint16_t>(vertical));
}

void setDoubleClickTicks(int32_t ticks) {
  if (m.present) m.doubleClickTicks = ticks;
}

void saveMouseDriverState() {
  // A second save before the restore is ignored, which keeps the first state and hides the cursor
  // only once.
  if (!m.present || m.savedState) return;
  hideCursor();
  callMouseDriver(pc::kMouseStateSize);
  // The size call returns the number of bytes needed in bx, so it must come before the save.
  m.savedState = std::make_unique<std::vector<uint8_t>>(m.regs.bx);
  m.regs.stateBuffer = m.savedState.get();
  callMouseDriver(pc::kMouseSaveState);
  m.regs.stateBuffer = nullptr;
}

void restoreMouseDriverState() {
  if (!m.present || !m.savedState) return;
  m.regs.stateBuffer = m.savedState.get();
  callMouseDriver(pc::kMouseRestoreState);
  m.regs.stateBuffer = nullptr;
  m.savedState.reset();
  // Balances the hideCursor in saveMouseDriverState; a save without its restore leaves the cursor
  // hidden.
  showCursor();
}

}  // namespace rqm
