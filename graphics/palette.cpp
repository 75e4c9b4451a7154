/*
 * Moves the whole palette between the display and a PaletteBlock, and installs the program's 16
 * colours together with the pixel value that shows each one.
 */
#include "graphics/palette.h"

#include "graphics/driver_state.h"
#include "platform/machine.h"

namespace vistel {

int16_t NamedColors::standard(int index) const {
  static constexpr int16_t NamedColors::*kByIndex[pc::kPaletteRegisters] = {
      &NamedColors::black,     &NamedColors::blue,         &NamedColors::green,
      &NamedColors::cyan,      &NamedColors::red,          &NamedColors::magenta,
      &NamedColors::brown,     &NamedColors::lightGray,    &NamedColors::darkGray,
      &NamedColors::lightBlue, &NamedColors::lightGreen,   &NamedColors::lightCyan,
      &NamedColors::lightRed,  &NamedColors::lightMagenta, &NamedColors::yellow,
      &NamedColors::white,
  };
  // Index must be 0 to 15. After setDefaultPalette, standard(1) gives 4.
  return this->*kByIndex[index];
}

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
    // A pixel value picks a register and the register picks a DAC entry: pixel 1 goes through
    // register 1, holding 0x0C, to DAC entry 12 with levels 42, 0, 21.
    video.setPaletteRegister(i, DefaultPalette[i].dacIndex);
    video.setDac(DefaultPalette[i].dacIndex, DefaultPalette[i].color);
  }
  NamedColors& c = driver.colors;
  // These are positions in DefaultPalette and must change with it: entry 4 is {0, 0, 42}, so blue
  // is 4.
  c.black = 0;
  c.blue = 4;
  c.green = 2;
  c.cyan = 6;
  c.red = 1;
  c.magenta = 5;
  c.brown = 3;
  c.lightGray = 8;
  c.darkGray = 7;
  c.lightBlue = 12;
  c.lightGreen = 10;
  c.lightCyan = 14;
  c.lightRed = 9;
  c.lightMagenta = 13;
  c.yellow = 11;
  c.white = 15;
}

}  // namespace vistel
