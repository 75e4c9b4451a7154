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
