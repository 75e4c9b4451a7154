#pragma once

#include <cstdint>

namespace vistel {

// Slot 10 of device kind 2: draws the 1 bits of a one-bit bitmap in the
// foreground under the pixel rule. Destination columns destLeft..destRight
// (both included, already clipped) of `rows` rows from destTop; the source
// starts at column srcColumn of the bitmap row at `bitmap`, rows `stride`
// bytes apart.
void planarGlyphBlit(int16_t destLeft, int16_t destRight, int16_t destTop, int16_t rows,
                     const uint8_t* bitmap, int16_t srcColumn, int16_t stride);

}  // namespace vistel
