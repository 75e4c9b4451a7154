#pragma once

#include <cstdint>

#include "graphics/device_ops.h"

namespace vistel {

// Slot 10 of device kind 2: draws the block's 1 bits in the foreground under
// the pixel rule; its destination columns are already clipped.
void planarGlyphBlit(const GlyphBlock& block);

}  // namespace vistel
