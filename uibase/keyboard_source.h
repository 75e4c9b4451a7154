#pragma once

#include <cstdint>

#include "platform/far_pointer.h"
#include "uibase/constants.h"

namespace rqm {

class EventQueue;

// The keyboard source's part of the window-system base (uiBase.keyboard).
struct KeyboardSourceState {
  EventQueue* queue = nullptr;
  pc::FarPointer previous;
  pc::FarPointer own;
  uint16_t asciiMask = kAsciiMask;
  bool installed = false;
};

// Takes over the keyboard interrupt (09h): after the BIOS has stored a key,
// every waiting key is posted to the queue as an EvKey event. In ASCII mode
// (mode 1) a key with a character gives the character alone.
// Keys already waiting when it is installed are thrown away.
void installKeyboard(EventQueue* queue, int16_t mode);
// Puts the previous keyboard vector back. Does nothing when not installed.
void removeKeyboard();

}  // namespace rqm
