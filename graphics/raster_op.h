#pragma once

#include <concepts>
#include <cstdint>

#include "graphics/draw_state.h"
#include "graphics/driver_state.h"

namespace vistel {

// Only the low two bits of the stored raster op take effect.
inline constexpr int16_t kRasterOpMask = 3;

inline int16_t effectiveRasterOp() {
  return static_cast<int16_t>(driver.draw.rasterOp & kRasterOpMask);
}

// The new value of a pixel drawn in colour c over old; the same for a word
// of pixels packed one to a byte, drawn with c in every byte.
template <std::unsigned_integral Pixels>
constexpr Pixels applyRasterOp(int16_t op, Pixels old, Pixels c) {
  switch (op) {
    case RopAnd:
      return static_cast<Pixels>(old & c);
    case RopOr:
      return static_cast<Pixels>(old | c);
    case RopXor:
      return static_cast<Pixels>(old ^ c);
    default:
      return c;
  }
}

// Bit (7 - x mod 8) of pattern row y mod 8.
inline bool patternBit(int16_t x, int16_t y) {
  return (driver.draw.pattern[y & 7] >> (7 - (x & 7))) & 1;
}

}  // namespace vistel
