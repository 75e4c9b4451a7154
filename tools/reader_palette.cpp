/*
 * Builds a table of packed 8-bit-per-channel colours from the default palette's 6-bit DAC entries.
 */
#include "tools/reader_palette.h"

#include "graphics/palette.h"

namespace nuvrabook {

std::array<uint32_t, pc::kPaletteRegisters> readerColours() {
  std::array<uint32_t, pc::kPaletteRegisters> colours{};
  for (size_t i = 0; i < colours.size(); ++i) {
    const pc::DacEntry& c = vistel::DefaultPalette[i].color;
    // Level 42 widens to 168 | 2 = 170, and 63 to 255.
    colours[i] =
        uint32_t{widenLevel(c.red)} << 16 | uint32_t{widenLevel(c.green)} << 8 | widenLevel(c.blue);
  }
  return colours;
}

}  // namespace nuvrabook
