#include "graphics/palette.h"

#include "platform/machine.h"

namespace vistel {

int16_t black = 0, blue = 1, green = 2, cyan = 3, red = 4, magenta = 5, brown = 6, lightGray = 7,
        darkGray = 8, lightBlue = 9, lightGreen = 10, lightCyan = 11, lightRed = 12,
        lightMagenta = 13, yellow = 14, white = 15;

void savePalette(PaletteBlock& out) {
  pc::VideoBios& video = pc::machine().video();
  video.readAllPaletteRegisters(out.registers.data());
  video.readDacBlock(0, pc::kDacEntries, out.dac.data());
}

void restorePalette(const PaletteBlock& in) {
  pc::VideoBios& video = pc::machine().video();
  video.writeAllPaletteRegisters(in.registers.data());
  video.writeDacBlock(0, pc::kDacEntries, in.dac.data());
}

void setDefaultPalette() {
  pc::VideoBios& video = pc::machine().video();
  for (int i = 0; i < pc::kPaletteRegisters; ++i) {
    video.setPaletteRegister(i, DefaultPalette[i].dacIndex);
    video.setDac(DefaultPalette[i].dacIndex, DefaultPalette[i].color);
  }
  black = 0;
  blue = 4;
  green = 2;
  cyan = 6;
  red = 1;
  magenta = 5;
  brown = 3;
  lightGray = 8;
  darkGray = 7;
  lightBlue = 12;
  lightGreen = 10;
  lightCyan = 14;
  lightRed = 9;
  lightMagenta = 13;
  yellow = 11;
  white = 15;
}

}  // namespace vistel
