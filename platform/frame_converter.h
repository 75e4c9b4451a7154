#pragma once

#include <cstdint>

namespace pc {

class VideoBios;

// Converts the screen through the palette (pixel -> attribute register -> DAC
// entry -> 6-bit levels widened to 8 bits) into 640 x 480 pixels of
// 0x00RRGGBB, the layout the window's texture takes.
void convertFrame(const VideoBios& video, uint32_t* out);

}  // namespace pc
