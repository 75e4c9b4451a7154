/*
 * Checks the state of an emulated video BIOS: the current mode, the display memory, the palette
 * registers and the DAC colours those registers select. Setting a mode resets the memory and both
 * colour tables, so the tests first change them and then set the mode again. The others cover
 * values that are too wide, indexes outside the tables and block transfers.
 */
#include "platform/video_bios.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(VideoBios, StartsInTextModeAndSettingAModeClearsTheScreen) {
  VideoBios video;
  EXPECT_EQ(video.currentMode(), kModeText80x25);
  EXPECT_FALSE(video.isGraphicsMode());

  video.setMode(kModeVga640x480);
  EXPECT_TRUE(video.isGraphicsMode());
  video.screen().row(100)[200] = 9;
  // The mode is already set, but setting it again must still clear the screen and count as a
  // second mode set.
  video.setMode(kModeVga640x480);
  EXPECT_EQ(video.screen().at(200, 100), 0) << "a mode set clears the display memory";
  EXPECT_EQ(video.modeSetCount(), 2u);

  video.setMode(kModeMonoText);
  EXPECT_FALSE(video.isGraphicsMode());
}

TEST(VideoBios, ModeSetLoadsTheBiosPalette) {
  VideoBios video;
  video.setMode(kModeVga640x480);
  // The registers are not a plain 0 to 15: register 6 selects DAC entry 0x14, and 8 to 15 select
  // 0x38 to 0x3F. The last value is the overscan.
  const uint8_t expected[kPaletteRegistersWithOverscan] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05,
                                                           0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B,
                                                           0x3C, 0x3D, 0x3E, 0x3F, 0x00};
  uint8_t all[kPaletteRegistersWithOverscan];
  // This change and the DAC one below must both be undone by the mode set: register 3 goes back to
  // 0x03 and entry 0x14 to brown.
  video.setPaletteRegister(3, 0x20);
  video.setDac(0x14, DacEntry{1, 2, 3});
  video.setMode(kModeVga640x480);
  video.readAllPaletteRegisters(all);
  for (int i = 0; i < kPaletteRegistersWithOverscan; ++i)
    EXPECT_EQ(all[i], expected[i]) << i;

  struct Case {
    int index;
    DacEntry entry;
  };
  // Brown, light blue, white and the first entry past the EGA set.
  const Case cases[] = {
      {0x14, {42, 21, 0}}, {0x39, {21, 21, 63}}, {0x3F, {63, 63, 63}}, {0x40, {0, 0, 0}}};
  for (const Case& c : cases)
    EXPECT_EQ(video.dac(c.index), c.entry) << "DAC " << c.index;
}

TEST(VideoBios, RegistersAreSixBitsAndBlocksStayInside) {
  VideoBios video;
  const uint32_t before = video.paletteVersion();
  video.setDac(5, DacEntry{0xFF, 0x40, 0x3F});
  // Only the low six bits are kept: 0xFF becomes 0x3F and 0x40 becomes 0.
  EXPECT_EQ(video.dac(5), (DacEntry{0x3F, 0x00, 0x3F}));
  EXPECT_GT(video.paletteVersion(), before);

  DacEntry block[4] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}};
  video.writeDacBlock(254, 4, block);  // only two entries exist from 254 on
  EXPECT_EQ(video.dac(255), (DacEntry{2, 2, 2}));
  DacEntry back[4] = {};
  // Four entries are asked for, but only 254 and 255 are copied, so back[2] keeps the zeros it
  // started with.
  video.readDacBlock(254, 4, back);
  EXPECT_EQ(back[0], (DacEntry{1, 1, 1}));
  EXPECT_EQ(back[2], (DacEntry{})) << "entries past the DAC are not read";

  video.setPaletteRegister(kPaletteRegistersWithOverscan, 9);  // ignored
  video.setPaletteRegister(16, 0x07);
  EXPECT_EQ(video.overscan(), 0x07);
  // Reading outside the tables gives zero, here below the first register and on the next line past
  // the last DAC entry.
  EXPECT_EQ(video.paletteRegister(-1), 0);
  EXPECT_EQ(video.dac(kDacEntries), DacEntry{});
}

TEST(VideoBios, AllPaletteRegistersRoundTrip) {
  VideoBios video;
  uint8_t in[kPaletteRegistersWithOverscan];
  // The values fall from 63, so they fit in six bits and no two are equal: a shifted or swapped
  // register would show.
  for (int i = 0; i < kPaletteRegistersWithOverscan; ++i)
    in[i] = static_cast<uint8_t>(63 - i);
  video.writeAllPaletteRegisters(in);
  uint8_t out[kPaletteRegistersWithOverscan] = {};
  video.readAllPaletteRegisters(out);
  for (int i = 0; i < kPaletteRegistersWithOverscan; ++i)
    EXPECT_EQ(out[i], in[i]) << i;
}

}  // namespace
}  // namespace pc
