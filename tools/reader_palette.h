#pragma once

#include <array>
#include <cstdint>

#include "platform/video_bios.h"

namespace nuvrabook {

// A 6-bit DAC level widened to 8 bits, as the display shows it.
constexpr uint8_t widenLevel(uint8_t level) {
  return static_cast<uint8_t>(level << 2 | level >> 4);
}

// The colours (0x00RRGGBB) the reader shows for the pixel values 0 to 15
// with the program's default palette: the colours of the letters A to P.
std::array<uint32_t, pc::kPaletteRegisters> readerColours();

}  // namespace nuvrabook
