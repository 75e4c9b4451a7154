#pragma once

#include <array>
#include <cstdint>

#include "platform/video_bios.h"

namespace vistel {

// All palette state of the display: the 16 attribute palette registers and the
// overscan register, then 256 DAC entries of red, green and blue.
struct PaletteBlock {
  std::array<uint8_t, pc::kPaletteRegistersWithOverscan> registers{};
  std::array<pc::DacEntry, pc::kDacEntries> dac{};
};

struct DefaultPaletteEntry {
  uint8_t dacIndex;
  pc::DacEntry color;  // 6-bit levels
};

// The 16 colours the program shows, by pixel value.
inline constexpr std::array<DefaultPaletteEntry, pc::kPaletteRegisters> DefaultPalette{{
    {0x00, {0, 0, 0}},
    {0x0C, {42, 0, 21}},
    {0x0A, {0, 42, 21}},
    {0x0E, {42, 42, 21}},
    {0x01, {0, 0, 42}},
    {0x15, {42, 21, 42}},
    {0x23, {21, 42, 42}},
    {0x07, {33, 34, 35}},
    {0x0F, {48, 49, 50}},
    {0x24, {63, 0, 0}},
    {0x12, {0, 63, 0}},
    {0x36, {63, 63, 0}},
    {0x09, {0, 0, 63}},
    {0x2D, {63, 0, 63}},
    {0x1B, {0, 63, 63}},
    {0x3F, {63, 63, 63}},
}};

// The pixel value that shows each colour (driver.colors). They start as the
// standard VGA indices; setDefaultPalette points them into DefaultPalette.
struct NamedColors {
  int16_t black = 0, blue = 1, green = 2, cyan = 3, red = 4, magenta = 5, brown = 6, lightGray = 7,
          darkGray = 8, lightBlue = 9, lightGreen = 10, lightCyan = 11, lightRed = 12,
          lightMagenta = 13, yellow = 14, white = 15;

  // The colour named by standard VGA index 0 (black) to 15 (white).
  int16_t standard(int index) const;
  friend bool operator==(const NamedColors&, const NamedColors&) = default;
};

void savePalette(PaletteBlock& out);
void restorePalette(const PaletteBlock& in);
// Programs DefaultPalette and sets driver.colors to it.
void setDefaultPalette();

static_assert(sizeof(PaletteBlock) == pc::kPaletteRegistersWithOverscan + 3 * pc::kDacEntries);

}  // namespace vistel
