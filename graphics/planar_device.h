#pragma once

#include <array>
#include <cstdint>

#include "graphics/device_ops.h"
#include "graphics/draw_state.h"
#include "platform/screen_memory.h"

namespace vistel {

// The 16-colour device on the emulated screen, one byte per pixel. These are
// the routines of device kind 2; the rest of the driver reaches them only
// through driver.ops.

// Start of every screen row (driver.planarRows), filled when a kind 2
// device opens.
using PlanarRows = std::array<uint8_t*, pc::ScreenMemory::kHeight>;
void buildPlanarRows(uint8_t* pixels);

void planarSetPixel(int16_t x, int16_t y);
void planarSetTwoPixels(int16_t xa, int16_t xb, int16_t y);
Color planarReadPixel(int16_t x, int16_t y);
void planarHorizontalSpan(int16_t left, int16_t right, int16_t y);
void planarVerticalSpan(int16_t x, int16_t top, int16_t bottom);
void planarLineRun(const LineRun& run);
void planarFillRows(int16_t left, int16_t right, int16_t firstRow, int16_t rows);

}  // namespace vistel
