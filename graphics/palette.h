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

// NamedColors: the pixel value that shows each colour. They start as the
// standard VGA indices; setDefaultPalette points them into DefaultPalette.
extern int16_t black, blue, green, cyan, red, magenta, brown, lightGray, darkGray, lightBlue,
    lightGreen, lightCyan, lightRed, lightMagenta, yellow, white;

void savePalette(PaletteBlock& out);
void restorePalette(const PaletteBlock& in);
// Programs DefaultPalette and sets the NamedColors to it.
void setDefaultPalette();

static_assert(sizeof(PaletteBlock) == pc::kPaletteRegistersWithOverscan + 3 * pc::kDacEntries);

}  // namespace vistel
