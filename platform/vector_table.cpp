#include "platform/vector_table.h"

#include <utility>

namespace pc {
namespace {

constexpr int kBiosVectors = 16;
constexpr uint16_t kHandlerSpacing = 0x10;

// The ROM BIOS entry points of vectors 00h..0Fh as a PC/AT-class BIOS sets
// them at power-on; 09h is the keyboard handler.
constexpr FarPointer kPowerOnVectors[kBiosVectors] = {
    {0xFF47, kBiosSegment}, {0xFF47, kBiosSegment}, {0xE2C3, kBiosSegment}, {0xFF47, kBiosSegment},
    {0xFF47, kBiosSegment}, {0xFF54, kBiosSegment}, {0xFF47, kBiosSegment}, {0xFF47, kBiosSegment},
    {0xFEA5, kBiosSegment}, kBiosKeyboardHandler,   {0xFF53, kBiosSegment}, {0xFF53, kBiosSegment},
    {0xFF53, kBiosSegment}, {0xFF53, kBiosSegment}, {0xEF57, kBiosSegment}, {0xFF53, kBiosSegment},
};

uint32_t key(FarPointer p) {
  return static_cast<uint32_t>(p.segment) << 16 | p.offset;
}

}  // namespace

VectorTable::VectorTable() {
  for (int i = 0; i < kBiosVectors; ++i)
    vectors_[i] = kPowerOnVectors[i];
}

FarPointer VectorTable::registerHandler(InterruptHandler handler) {
  FarPointer address{nextOffset_, kHandlerSegment};
  while (handlers_.count(key(address)) != 0)
    address.offset += kHandlerSpacing;
  nextOffset_ = static_cast<uint16_t>(address.offset + kHandlerSpacing);
  handlers_[key(address)] = std::move(handler);
  return address;
}

void VectorTable::registerHandlerAt(FarPointer address, InterruptHandler handler) {
  handlers_[key(address)] = std::move(handler);
}

void VectorTable::unregisterHandler(FarPointer address) {
  handlers_.erase(key(address));
}

bool VectorTable::invoke(uint8_t vector) {
  return call(vectors_[vector]);
}

bool VectorTable::call(FarPointer address) {
  auto it = handlers_.find(key(address));
  if (it == handlers_.end() || !it->second) return false;
  // A copy: the handler may unregister itself or chain to one that does.
  const InterruptHandler handler = it->second;
  handler();
  return true;
}

}  // namespace pc
