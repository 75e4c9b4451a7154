/*
 * Queues host input and hands it to the emulated keyboard and mouse in the order it came, except
 * that a button release may be held back. push() fills the queue; deliver() goes through it once,
 * passes on what may go now and keeps the rest for the next call. The tick of each button's last
 * press, kept between calls, decides what has to wait.
 */
#include "platform/host_input.h"

#include "platform/heap.h"
#include "platform/machine.h"

namespace pc {

HostEvent HostEvent::key(uint16_t keyWord, uint8_t shift) {
  return HostEvent{.kind = Kind::Key, .keyWord = keyWord, .shift = shift};
}

HostEvent HostEvent::shiftFlags(uint8_t shift) {
  return HostEvent{.kind = Kind::ShiftFlags, .shift = shift};
}

HostEvent HostEvent::move(int16_t x, int16_t y) {
  return HostEvent{.kind = Kind::Move, .x = x, .y = y};
}

HostEvent HostEvent::buttonsAt(int16_t x, int16_t y, uint16_t buttons) {
  return HostEvent{.kind = Kind::Buttons, .positioned = true, .x = x, .y = y, .buttons = buttons};
}

HostEvent HostEvent::buttonsHere(uint16_t buttons) {
  return HostEvent{.kind = Kind::Buttons, .buttons = buttons};
}

void HostInput::push(const HostEvent& event) {
  // Keys and button changes are queued even past the limit: a lost release would leave a button
  // held.
  if (queue_.size() >= kLimit && event.kind == HostEvent::Kind::Move) return;
  const heap::MachineAllocationScope machineOwned;  // the host's input, not the program's
  queue_.push_back(event);
}

bool HostInput::deliver(Machine& machine) {
  if (queue_.empty()) return false;
  const heap::MachineAllocationScope machineOwned;
  // Read once, so every event of this call is judged by the same tick. A press and release queued
  // together at tick 100 are split: the press goes now, the release in a call at tick 101 or
  // later.
  const uint32_t now = machine.clock().ticks();
  MouseDriver& mouse = machine.mouse();
  std::deque<HostEvent> waiting;
  bool given = false;
  for (const HostEvent& e : queue_) {
    switch (e.kind) {
      case HostEvent::Kind::Key:
        machine.keyboard().pressKey(e.keyWord, e.shift);
        given = true;
        continue;
      case HostEvent::Kind::ShiftFlags:
        machine.keyboard().setShiftFlags(e.shift);
        continue;
      case HostEvent::Kind::Move:
      case HostEvent::Kind::Buttons:
        break;
    }
    // Once one mouse event waits, the later ones must too, or a move would overtake the held
    // release.
    if (!waiting.empty()) {
      waiting.push_back(e);
      continue;
    }
    if (e.kind == HostEvent::Kind::Move) {
      mouse.hostMove(e.x, e.y);
      given = true;
      continue;
    }
    const uint16_t released = mouse.buttons() & ~e.buttons;
    const uint16_t pressed = e.buttons & ~mouse.buttons();
    bool tooSoon = false;
    // pressTick_ is indexed by the button mask itself, 1 or 2; the loop ends when bit becomes 4.
    for (uint16_t bit = 1; bit < kButtonBits; bit <<= 1) {
      if ((released & bit) && pressTick_[bit] == now) tooSoon = true;
    }
    if (tooSoon) {
      waiting.push_back(e);
      continue;
    }
    for (uint16_t bit = 1; bit < kButtonBits; bit <<= 1) {
      if (pressed & bit) pressTick_[bit] = now;
    }
    if (e.positioned) {
      mouse.hostEvent(e.x, e.y, e.buttons);
    } else {
      mouse.hostButtons(e.buttons);
    }
    given = true;
  }
  queue_.swap(waiting);
  return given;
}

}  // namespace pc
