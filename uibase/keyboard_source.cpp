/*
 * Turns keystrokes into EvKey events. Installing saves the current keyboard vector and puts
 * keyboardHandler in its place; on each interrupt the handler calls the saved one, then empties
 * the BIOS buffer into the queue. Removing restores that vector and resets the shared state in
 * uiBase.keyboard.
 */
#include "uibase/keyboard_source.h"

#include "platform/machine.h"
#include "uibase/constants.h"
#include "uibase/event_queue.h"
#include "uibase/ui_base_state.h"

namespace rqm {
namespace {

KeyboardSourceState& keyboardSource = uiBase.keyboard;

void keyboardHandler() {
  pc::Machine& m = pc::machine();
  // The previous handler (the BIOS) moves the key into its buffer first.
  m.vectors().call(keyboardSource.previous);
  pc::BiosKeyboard& kb = m.keyboard();
  while (kb.keyWaiting()) {
    uint16_t code = kb.readKey();
    // The low byte is the character. F1 arrives as 0x3B00 and skips the mask, which would
    // otherwise wipe its scan code.
    if ((code & 0x00FF) != 0) code &= keyboardSource.asciiMask;
    Event e;
    e.type = EvKey;
    e.code = static_cast<int16_t>(code);
    e.time = m.clock().ticks();
    e.shift = kb.shiftFlags();
    if (keyboardSource.queue != nullptr) keyboardSource.queue->postEvent(e);
  }
}

}  // namespace

void installKeyboard(EventQueue* queue, int16_t mode) {
  // Without this, a second install would save keyboardHandler as its own predecessor, and the
  // handler would call itself endlessly.
  removeKeyboard();
  pc::Machine& m = pc::machine();
  keyboardSource.queue = queue;
  keyboardSource.asciiMask = mode == kKeyboardAscii ? kAsciiMask : kFullKeyMask;
  keyboardSource.previous = m.vectors().get(pc::kVectorKeyboard);
  while (m.keyboard().keyWaiting())
    m.keyboard().readKey();
  keyboardSource.own = m.vectors().registerHandler(keyboardHandler);
  m.vectors().set(pc::kVectorKeyboard, keyboardSource.own);
  keyboardSource.installed = true;
}

void removeKeyboard() {
  if (!keyboardSource.installed) return;
  pc::Machine& m = pc::machine();
  m.vectors().set(pc::kVectorKeyboard, keyboardSource.previous);
  m.vectors().unregisterHandler(keyboardSource.own);
  keyboardSource = KeyboardSourceState{};
}

}  // namespace rqm
