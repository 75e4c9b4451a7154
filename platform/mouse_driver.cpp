/*
 * Emulates the INT 33h mouse driver between the program and the host. The program's requests come
 * in through call(), which works on a register block; host input comes in through hostEvent(),
 * which updates position and buttons and then lets deliver() tell the program's handler. Both
 * sides share the same position, ranges and handler, and the position is clamped again whenever it
 * or a range changes. Calls and handler events take effect only while vector 33h points at this
 * driver.
 */
#include "platform/mouse_driver.h"

#include <algorithm>
#include <utility>

#include "platform/bios_clock.h"
#include "platform/byte_order.h"
#include "platform/vector_table.h"

namespace pc {
namespace {

// Largest coordinates, inclusive; reset() centres the pointer from them at (640 / 2, 480 / 2) =
// (320, 240).
constexpr int16_t kScreenMaxX = 639;
constexpr int16_t kScreenMaxY = 479;
constexpr uint16_t kDefaultMickeyX = 8;
constexpr uint16_t kDefaultMickeyY = 16;

// The saved state: thirteen 16-bit words, low byte first.
enum StateWord : size_t {
  // The order is the layout of the buffer: saveState and restoreState both index by it, so a new
  // word goes before StateWords, which counts them.
  StateX,
  StateY,
  StateButtons,
  StateMinX,
  StateMaxX,
  StateMinY,
  StateMaxY,
  StateMickeyX,
  StateMickeyY,
  StateMask,
  StateHandlerSet,
  StateHandlerSlot,
  StateWords
};
// 12 words of 2 bytes make 24.
constexpr uint16_t kStateBytes = StateWords * 2;

// The buffer must already reach past the word: index 3 writes bytes 6 and 7.
void putWord(std::vector<uint8_t>& out, size_t index, uint16_t v) {
  writeLe16(out.data() + index * 2, v);
}

uint16_t getWord(const std::vector<uint8_t>& in, size_t index) {
  return readLe16(in.data() + index * 2);
}

}  // namespace

MouseDriver::MouseDriver(VectorTable& vectors, BiosClock& clock)
    : vectors_(vectors), clock_(clock) {}

void MouseDriver::install() {
  // The INT 33h entry itself does nothing: calls arrive through `call`, with
  // their registers. The vector is what tells the program a driver is there.
  vectors_.registerHandlerAt(kMouseDriverEntry, [] {});
  vectors_.set(kVectorMouse, kMouseDriverEntry);
}

void MouseDriver::uninstall() {
  vectors_.unregisterHandler(kMouseDriverEntry);
  // The vector is cleared only while it is still this driver's; one set to another address since
  // is left alone.
  if (vectors_.get(kVectorMouse) == kMouseDriverEntry) vectors_.set(kVectorMouse, FarPointer{});
  handlerSet_ = false;
  handler_ = nullptr;
}

bool MouseDriver::installed() const {
  return vectors_.get(kVectorMouse) == kMouseDriverEntry;
}

// buttons_ stays as it is, because it follows the host's real buttons, and so do the saved
// handlers, so a state saved earlier can still be restored.
void MouseDriver::reset() {
  x_ = (kScreenMaxX + 1) / 2;
  y_ = (kScreenMaxY + 1) / 2;
  minX_ = 0;
  maxX_ = kScreenMaxX;
  minY_ = 0;
  maxY_ = kScreenMaxY;
  mickeyX_ = kDefaultMickeyX;
  mickeyY_ = kDefaultMickeyY;
  handlerMask_ = 0;
  handler_ = nullptr;
  handlerSet_ = false;
}

void MouseDriver::clampPosition() {
  x_ = std::clamp(x_, minX_, maxX_);
  y_ = std::clamp(y_, minY_, maxY_);
}

// Answers go back in the same register block, and an unknown function leaves it as it was. Moving
// the pointer from here raises no handler event; only host input does.
void MouseDriver::call(MouseRegisters& regs) {
  // Without a driver INT 33h returns with the registers untouched, so a
  // reset reads AX = 0: no mouse.
  if (!installed()) return;
  // Coordinates travel in unsigned registers but are signed: 0xFFFF is -1.
  const auto s = [](uint16_t v) { return static_cast<int16_t>(v); };
  switch (regs.ax) {
    case kMouseReset:
    case kMouseSoftwareReset:
      reset();
      regs.ax = kMousePresent;
      regs.bx = kMouseButtonCount;
      break;
    case kMouseGetState:
      regs.bx = buttons_;
      regs.cx = static_cast<uint16_t>(x_);
      regs.dx = static_cast<uint16_t>(y_);
      break;
    case kMouseSetPosition:
      x_ = s(regs.cx);
      y_ = s(regs.dx);
      clampPosition();
      break;
    case kMouseHorizontalRange:
      // The bounds may come in either order, and std::clamp needs the lower one first. CX = 600
      // and DX = 100 give 100 to 600, and a pointer at 50 moves to 100.
      minX_ = std::min(s(regs.cx), s(regs.dx));
      maxX_ = std::max(s(regs.cx), s(regs.dx));
      clampPosition();
      break;
    case kMouseVerticalRange:
      minY_ = std::min(s(regs.cx), s(regs.dx));
      maxY_ = std::max(s(regs.cx), s(regs.dx));
      clampPosition();
      break;
    case kMouseSetHandler:
      handlerMask_ = regs.cx;
      // A null pointer and an empty function both remove the handler, so handlerSet_ means that
      // handler_ can be called.
      handlerSet_ = regs.handler != nullptr && *regs.handler;
      handler_ = handlerSet_ ? *regs.handler : nullptr;
      break;
    case kMouseMickeyRatio:
      mickeyX_ = regs.cx;
      mickeyY_ = regs.dx;
      break;
    case kMouseStateSize:
      regs.bx = kStateBytes;
      break;
    case kMouseSaveState:
      if (regs.stateBuffer) saveState(*regs.stateBuffer);
      break;
    case kMouseRestoreState:
      if (regs.stateBuffer) restoreState(*regs.stateBuffer);
      break;
    default:
      break;
  }
}

// Slots are used in turn, 0, 1, 2, 3 and 0 again, so a buffer can bring back its handler until
// four more saves have been made.
void MouseDriver::saveState(std::vector<uint8_t>& out) {
  const uint16_t slot = nextSavedSlot_;
  nextSavedSlot_ = static_cast<uint16_t>((nextSavedSlot_ + 1) % kSavedHandlerSlots);
  savedHandlers_[slot] = handler_;
  // Sizes the buffer whatever the caller passed, as putWord does not grow it.
  out.assign(kStateBytes, 0);
  putWord(out, StateX, static_cast<uint16_t>(x_));
  putWord(out, StateY, static_cast<uint16_t>(y_));
  putWord(out, StateButtons, buttons_);
  putWord(out, StateMinX, static_cast<uint16_t>(minX_));
  putWord(out, StateMaxX, static_cast<uint16_t>(maxX_));
  putWord(out, StateMinY, static_cast<uint16_t>(minY_));
  putWord(out, StateMaxY, static_cast<uint16_t>(maxY_));
  putWord(out, StateMickeyX, mickeyX_);
  putWord(out, StateMickeyY, mickeyY_);
  putWord(out, StateMask, handlerMask_);
  putWord(out, StateHandlerSet, handlerSet_ ? 1 : 0);
  putWord(out, StateHandlerSlot, slot);
}

void MouseDriver::restoreState(const std::vector<uint8_t>& in) {
  // The size is checked before the slot is read, so a short buffer is never read past its end. A
  // buffer refused here changes nothing.
  const uint16_t slot = in.size() >= kStateBytes ? getWord(in, StateHandlerSlot) : 0;
  if (in.size() < kStateBytes || slot >= kSavedHandlerSlots) return;  // not a saved state
  const auto s = [&in](size_t i) { return static_cast<int16_t>(getWord(in, i)); };
  x_ = s(StateX);
  y_ = s(StateY);
  minX_ = s(StateMinX);
  maxX_ = s(StateMaxX);
  minY_ = s(StateMinY);
  maxY_ = s(StateMaxY);
  mickeyX_ = getWord(in, StateMickeyX);
  mickeyY_ = getWord(in, StateMickeyY);
  handlerMask_ = getWord(in, StateMask);
  // The flag alone is not enough: the slot must also hold a function, or deliver() would call an
  // empty one.
  handlerSet_ = getWord(in, StateHandlerSet) != 0 && savedHandlers_[slot];
  handler_ = handlerSet_ ? savedHandlers_[slot] : nullptr;
  clampPosition();
  // The buttons are the hardware's, not part of what a restore puts back.
}

void MouseDriver::deliver(uint16_t conditions) {
  if (!handlerSet_ || !installed()) return;
  // The handler hears only of what it asked for: with mask 0x06, conditions 0x03 arrive as 0x02,
  // and a bare move does not call it.
  const uint16_t matching = conditions & handlerMask_;
  if (matching == 0) return;
  // A copy: the handler may replace itself through function 0Ch.
  const MouseEventHandler handler = handler_;
  handler(matching, x_, y_);
}

void MouseDriver::hostMove(int16_t x, int16_t y) {
  // Passing the current buttons means that only a movement can be reported; hostButtons does the
  // reverse with the position.
  hostEvent(x, y, buttons_);
}

void MouseDriver::hostButtons(uint16_t buttons) {
  hostEvent(x_, y_, buttons);
}

void MouseDriver::hostEvent(int16_t x, int16_t y, uint16_t buttons) {
  const int16_t oldX = x_, oldY = y_;
  x_ = x;
  y_ = y;
  clampPosition();
  // Compared after clamping, so pushing against the edge of the range is no movement.
  uint16_t conditions = (x_ != oldX || y_ != oldY) ? kMouseMoved : 0;
  // Going from left (1) to right (2) in one event gives pressed = 2 and released = 1, so the
  // conditions are 0x08 | 0x04 = 0x0C.
  const uint16_t pressed = buttons & ~buttons_;
  const uint16_t released = buttons_ & ~buttons;
  if (pressed & kMouseButtonLeft) conditions |= kMouseLeftDown;
  if (released & kMouseButtonLeft) conditions |= kMouseLeftUp;
  if (pressed & kMouseButtonRight) conditions |= kMouseRightDown;
  if (released & kMouseButtonRight) conditions |= kMouseRightUp;
  // Stored before deliver(), so a handler that asks for the state through function 03h gets the
  // new buttons.
  buttons_ = buttons & (kMouseButtonLeft | kMouseButtonRight);
  if (conditions) deliver(conditions);
}

}  // namespace pc
