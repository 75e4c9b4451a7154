#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "platform/far_pointer.h"

namespace pc {

inline constexpr uint8_t kVectorKeyboard = 0x09;
inline constexpr uint8_t kVectorCtrlBreak = 0x23;
inline constexpr uint8_t kVectorCriticalError = 0x24;
inline constexpr uint8_t kVectorMouse = 0x33;

// Where the handlers of the emulated ROM BIOS and mouse driver sit.
inline constexpr uint16_t kBiosSegment = 0xF000;
inline constexpr FarPointer kBiosKeyboardHandler{0xE987, kBiosSegment};
inline constexpr FarPointer kMouseDriverEntry{0x0010, 0x0C80};
// Handlers registered without an address of their own get one in this segment.
inline constexpr uint16_t kHandlerSegment = 0x1F00;

using InterruptHandler = std::function<void()>;

// The 256 interrupt vectors. A vector holds a far pointer; code that wants to
// be reached through one registers a handler, which gets an address of its own
// in a code segment of the emulated machine. `invoke` calls whatever handler the
// vector points at, as an INT instruction would.
class VectorTable {
 public:
  VectorTable();

  FarPointer get(uint8_t vector) const { return vectors_[vector]; }
  void set(uint8_t vector, FarPointer address) { vectors_[vector] = address; }

  FarPointer registerHandler(InterruptHandler handler);
  // Places a handler at a fixed address (the BIOS's and the mouse driver's own).
  void registerHandlerAt(FarPointer address, InterruptHandler handler);
  void unregisterHandler(FarPointer address);
  // Calls the handler at the vector's address; false when nothing is there.
  bool invoke(uint8_t vector);
  bool call(FarPointer address);

 private:
  std::array<FarPointer, 256> vectors_{};
  std::map<uint32_t, InterruptHandler> handlers_;
  uint16_t nextOffset_ = 0x0100;
};

}  // namespace pc
