#include "platform/video_bios.h"

#include <algorithm>

namespace pc {
namespace {

constexpr uint8_t kDacLevelMask = 0x3F;
constexpr uint8_t kOverscanIndex = 16;

// The attribute registers a BIOS mode set loads for 16-colour modes: colours
// 0-5 and 7 direct, brown through 14h, the bright eight at 38h..3Fh.
constexpr std::array<uint8_t, kPaletteRegistersWithOverscan> kBiosAttributePalette = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38,
    0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x00};

// The EGA-compatible set of the first 64 DAC entries: bits 0-2 give two
// thirds of blue, green and red, bits 3-5 one third.
constexpr uint8_t kTwoThirds = 42;
constexpr uint8_t kOneThird = 21;
constexpr int kEgaColours = 64;

DacEntry egaColour(int index) {
  auto level = [index](int high, int low) {
    return static_cast<uint8_t>(((index >> high) & 1) * kTwoThirds +
                                ((index >> low) & 1) * kOneThird);
  };
  return DacEntry{level(2, 5), level(1, 4), level(0, 3)};
}

DacEntry masked(DacEntry e) {
  return DacEntry{static_cast<uint8_t>(e.red & kDacLevelMask),
                  static_cast<uint8_t>(e.green & kDacLevelMask),
                  static_cast<uint8_t>(e.blue & kDacLevelMask)};
}

bool validRegister(int index) {
  return index >= 0 && index < kPaletteRegistersWithOverscan;
}

// Clips a block [first, first + count) to the DAC; false when nothing is left.
bool clipDacBlock(int& first, int& count) {
  if (first < 0 || first >= kDacEntries || count <= 0) return false;
  count = std::min(count, kDacEntries - first);
  return true;
}

}  // namespace

VideoBios::VideoBios() {
  loadDefaultPalette();
}

void VideoBios::setMode(uint8_t mode) {
  mode_ = mode;
  ++modeSets_;
  screen_.clear();
  loadDefaultPalette();
}

bool VideoBios::isGraphicsMode() const {
  return mode_ > kModeText80x25 && mode_ != kModeMonoText;
}

void VideoBios::setPaletteRegister(int index, uint8_t value) {
  if (!validRegister(index)) return;
  palette_[index] = value & kDacLevelMask;
  ++paletteVersion_;
}

void VideoBios::readAllPaletteRegisters(uint8_t out[kPaletteRegistersWithOverscan]) const {
  std::copy(palette_.begin(), palette_.end(), out);
}

void VideoBios::writeAllPaletteRegisters(const uint8_t in[kPaletteRegistersWithOverscan]) {
  for (int i = 0; i < kPaletteRegistersWithOverscan; ++i)
    palette_[i] = in[i] & kDacLevelMask;
  ++paletteVersion_;
}

void VideoBios::setDac(int index, DacEntry e) {
  if (index < 0 || index >= kDacEntries) return;
  dac_[index] = masked(e);
  ++paletteVersion_;
}

void VideoBios::readDacBlock(int first, int count, DacEntry* out) const {
  if (!clipDacBlock(first, count)) return;
  std::copy_n(dac_.begin() + first, count, out);
}

void VideoBios::writeDacBlock(int first, int count, const DacEntry* in) {
  if (!clipDacBlock(first, count)) return;
  for (int i = 0; i < count; ++i)
    dac_[first + i] = masked(in[i]);
  ++paletteVersion_;
}

void VideoBios::loadDefaultPalette() {
  palette_ = kBiosAttributePalette;
  palette_[kOverscanIndex] = 0;
  dac_.fill(DacEntry{});
  for (int i = 0; i < kEgaColours; ++i)
    dac_[i] = egaColour(i);
  ++paletteVersion_;
}

}  // namespace pc
