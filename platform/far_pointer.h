#pragma once

#include <cstdint>

namespace pc {

// A real-mode address as the interrupt vector table and the start-up checks see it.
struct FarPointer {
  uint16_t offset = 0;
  uint16_t segment = 0;

  constexpr bool isNull() const { return offset == 0 && segment == 0; }
  friend constexpr bool operator==(FarPointer, FarPointer) = default;
};

}  // namespace pc
