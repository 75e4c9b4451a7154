#pragma once

#include <cstdint>

namespace rqm {

// Kinds of input record.
enum EventType : int16_t {
  EvNone = 0,
  EvLeftDown = 1,
  EvLeftUp = 2,
  EvRightDown = 3,
  EvRightUp = 4,
  EvKey = 5,
};

// One input record as the sources post it and the dispatcher takes it.
struct Event {
  int16_t type = EvNone;
  // EvKey: the key code. Presses: 1 when the press completes a double click.
  int16_t code = 0;
  uint32_t time = 0;  // clock ticks since the program started
  int16_t x = 0;      // pointer position of mouse events; unused for EvKey
  int16_t y = 0;
  uint16_t shift = 0;  // BIOS shift-flags byte, high byte 0
};

}  // namespace rqm
