#pragma once

#include <cstdint>

#include "graphics/draw_state.h"

// Only the low two bits of the stored raster op take effect.
inline constexpr int16_t kRasterOpMask = 3;

inline int16_t effectiveRasterOp() {
  return static_cast<int16_t>(drawState.rasterOp & kRasterOpMask);
}

// The new value of a pixel drawn in colour c over old.
inline uint8_t applyRasterOp(int16_t op, uint8_t old, uint8_t c) {
  switch (op) {
    case RopAnd:
      return old & c;
    case RopOr:
      return old | c;
    case RopXor:
      return old ^ c;
    default:
      return c;
  }
}

// Bit (7 - x mod 8) of pattern row y mod 8.
inline bool patternBit(int16_t x, int16_t y) {
  return (drawState.pattern[y & 7] >> (7 - (x & 7))) & 1;
}
