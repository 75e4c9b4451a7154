#include "platform/bios_keyboard.h"

#include "platform/vector_table.h"

namespace pc {
namespace {

// The BIOS ring buffer has 16 words but keeps one free to tell full from
// empty, so it holds 15 keys.
constexpr size_t kBufferCapacity = BiosKeyboard::kBufferWords - 1;

}  // namespace

BiosKeyboard::BiosKeyboard(VectorTable& vectors) : vectors_(vectors) {
  vectors_.registerHandlerAt(kBiosKeyboardHandler, [this] { biosInterruptHandler(); });
}

void BiosKeyboard::pressKey(uint16_t keyWord, uint8_t shiftFlags) {
  latched_ = keyWord;
  hasLatched_ = true;
  shift_ = shiftFlags;
  // Whoever holds vector 09h now runs; a handler that does not chain to the
  // BIOS one leaves the key in the controller, and the next stroke replaces it.
  vectors_.invoke(kVectorKeyboard);
}

uint16_t BiosKeyboard::readKey() {
  if (buffer_.empty()) return 0;
  const uint16_t word = buffer_.front();
  buffer_.pop_front();
  return word;
}

void BiosKeyboard::biosInterruptHandler() {
  if (!hasLatched_) return;
  hasLatched_ = false;
  if (buffer_.size() < kBufferCapacity) buffer_.push_back(latched_);
}

}  // namespace pc
