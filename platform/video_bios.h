#pragma once

#include <array>
#include <cstdint>

#include "platform/screen_memory.h"

namespace pc {

// BIOS video modes the program uses.
inline constexpr uint8_t kModeText80x25 = 0x03;
inline constexpr uint8_t kModeMonoText = 0x07;
inline constexpr uint8_t kModeEga640x350 = 0x10;
inline constexpr uint8_t kModeVga640x480 = 0x12;
inline constexpr uint8_t kModeTseng640x480x256 = 0x2E;

inline constexpr int kPaletteRegisters = 16;
inline constexpr int kPaletteRegistersWithOverscan = 17;
inline constexpr int kDacEntries = 256;

// Display combination codes (video BIOS function 1Ah).
inline constexpr uint8_t kDisplayNone = 0x00;
inline constexpr uint8_t kDisplayVgaMono = 0x07;
inline constexpr uint8_t kDisplayVgaColor = 0x08;
inline constexpr uint8_t kDisplayCombinationSupported = 0x1A;

struct DacEntry {
  uint8_t red = 0, green = 0, blue = 0;  // 6-bit levels, 0..63
  friend bool operator==(const DacEntry&, const DacEntry&) = default;
};

struct DisplayCombination {
  uint8_t status = kDisplayCombinationSupported;  // 1Ah when the function is supported
  uint8_t active = kDisplayVgaColor;
  uint8_t alternate = kDisplayNone;
};

// The video BIOS with the VGA's attribute palette and DAC behind it.
class VideoBios {
 public:
  VideoBios();

  uint8_t currentMode() const { return mode_; }
  // Setting a mode clears the screen; the palette and DAC take the BIOS
  // defaults of that mode, as a real BIOS loads them.
  void setMode(uint8_t mode);
  // Text modes (00h..03h, 07h) show no graphics.
  bool isGraphicsMode() const;
  uint32_t modeSetCount() const { return modeSets_; }

  DisplayCombination readDisplayCombination() const { return combination_; }
  void setDisplayCombination(DisplayCombination c) { combination_ = c; }

  uint8_t paletteRegister(int index) const {
    return index >= 0 && index < kPaletteRegistersWithOverscan ? palette_[index] : 0;
  }
  void setPaletteRegister(int index, uint8_t value);
  uint8_t overscan() const { return palette_[16]; }
  // 16 palette registers then the overscan register.
  void readAllPaletteRegisters(uint8_t out[kPaletteRegistersWithOverscan]) const;
  void writeAllPaletteRegisters(const uint8_t in[kPaletteRegistersWithOverscan]);

  DacEntry dac(int index) const {
    return index >= 0 && index < kDacEntries ? dac_[index] : DacEntry{};
  }
  void setDac(int index, DacEntry e);
  void readDacBlock(int first, int count, DacEntry* out) const;
  void writeDacBlock(int first, int count, const DacEntry* in);

  ScreenMemory& screen() { return screen_; }
  const ScreenMemory& screen() const { return screen_; }

  // Bumped whenever the palette or DAC changes, so a presenter knows to redraw.
  uint32_t paletteVersion() const { return paletteVersion_; }

 private:
  void loadDefaultPalette();

  uint8_t mode_ = kModeText80x25;
  uint32_t modeSets_ = 0;
  DisplayCombination combination_;
  std::array<uint8_t, kPaletteRegistersWithOverscan> palette_{};
  std::array<DacEntry, kDacEntries> dac_{};
  ScreenMemory screen_;
  uint32_t paletteVersion_ = 0;
};

}  // namespace pc
