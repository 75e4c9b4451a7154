#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace pc {

class Machine;

// One piece of input from the host (a window, a web page, a play script) on
// its way to the keyboard controller or the mouse driver.
struct HostEvent {
  enum class Kind : uint8_t { Key, ShiftFlags, Move, Buttons };
  Kind kind = Kind::Key;
  uint16_t keyWord = 0;     // Key: scan code << 8 | character
  uint8_t shift = 0;        // Key, ShiftFlags: the BIOS shift flags at that moment
  bool positioned = false;  // Buttons: at (x, y), or else where the pointer is
  int16_t x = 0, y = 0;     // Move, Buttons: screen pixels
  uint16_t buttons = 0;     // Buttons: kMouseButtonLeft | kMouseButtonRight held

  static HostEvent key(uint16_t keyWord, uint8_t shift);
  static HostEvent shiftFlags(uint8_t shift);
  static HostEvent move(int16_t x, int16_t y);
  static HostEvent buttonsAt(int16_t x, int16_t y, uint16_t buttons);
  static HostEvent buttonsHere(uint16_t buttons);
};

// Host input waiting to be given to the machine. Back ends queue what the
// host sends whenever it comes (during a delay too) and deliver it when the
// machine takes input, so the program's handlers run only from
// Machine::service. The rules that every host's input follows live here.
class HostInput {
 public:
  // Enough for any burst of typing while the program is busy; pointer
  // motion beyond it is dropped (the next one says where the pointer is).
  static constexpr size_t kLimit = 256;

  void push(const HostEvent& event);
  // Gives the machine everything queued, in order. The window system tells
  // a release from a still-held button by the clock tick of the last button
  // event, so a release in the very tick of its press (a tap, a fast click)
  // would leave the press held until the next click: such a release waits
  // for the next tick, and the mouse input after it waits with it, keeping
  // its order; keys go on. True when anything was given.
  bool deliver(Machine& machine);

  bool empty() const { return queue_.empty(); }
  size_t size() const { return queue_.size(); }

 private:
  static constexpr size_t kButtonBits = 3;

  std::deque<HostEvent> queue_;
  uint32_t pressTick_[kButtonBits] = {0, 0, 0};  // by button bit
};

}  // namespace pc
