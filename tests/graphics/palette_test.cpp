/*
 * Checks the default palette and the saving and restoring of palette state on an open VGA device.
 * Colours are judged by what a pixel value finally shows, so the named pixel values, the attribute
 * registers and the DAC have to agree. The round trip saves, overwrites the hardware, restores and
 * saves again to compare.
 */
#include "graphics/palette.h"

#include <gtest/gtest.h>

#include "graphics/display.h"
#include "graphics/driver_state.h"
#include "graphics/primitives.h"
#include "platform/machine.h"
#include "testlib/screen_fixture.h"

namespace vistel {
namespace {

class PaletteTest : public testlib::DriverFixture {
 protected:
  void SetUp() override {
    // A fatal failure in the base SetUp only leaves that function. The wrapper stops here too,
    // before a device is opened on a half-built fixture.
    ASSERT_NO_FATAL_FAILURE(testlib::DriverFixture::SetUp());
    ASSERT_EQ(openDevice(kDeviceVga640x480), 0);
  }
  // The colour a pixel value shows: attribute register, then DAC entry.
  static pc::DacEntry shown(int pixel) {
    const pc::VideoBios& v = pc::machine().video();
    // With the default palette, pixel 4 selects register value 0x01, and DAC entry 1 holds {0, 0,
    // 42}, which is blue.
    return v.dac(v.paletteRegister(pixel));
  }
};

TEST_F(PaletteTest, DefaultPaletteShowsTheNamedColours) {
  setDefaultPalette();
  EXPECT_EQ(driver.colors.blue, 4);
  EXPECT_EQ(driver.colors.red, 1);
  struct Case {
    const char* name;
    int16_t pixel;
    pc::DacEntry color;
  };
  const Case cases[] = {
      {"black", driver.colors.black, {0, 0, 0}},
      {"blue", driver.colors.blue, {0, 0, 42}},
      {"green", driver.colors.green, {0, 42, 21}},
      {"red", driver.colors.red, {42, 0, 21}},
      {"lightGray", driver.colors.lightGray, {48, 49, 50}},
      {"darkGray", driver.colors.darkGray, {33, 34, 35}},
      {"lightBlue", driver.colors.lightBlue, {0, 0, 63}},
      {"lightRed", driver.colors.lightRed, {63, 0, 0}},
      {"yellow", driver.colors.yellow, {63, 63, 0}},
      {"lightCyan", driver.colors.lightCyan, {0, 63, 63}},
      {"white", driver.colors.white, {63, 63, 63}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown(c.pixel), c.color) << c.name << " (pixel " << c.pixel << ")";
  }
  // Code that takes its colours from the names draws blue as pixel 4.
  setColor(driver.colors.blue);
  putPixel(2, 2);
  EXPECT_EQ(getPixel(2, 2), 4);
}

TEST_F(PaletteTest, SaveAndRestoreCoverEveryRegister) {
  PaletteBlock saved;
  savePalette(saved);
  pc::VideoBios& v = pc::machine().video();
  for (int i = 0; i < pc::kPaletteRegistersWithOverscan; ++i) {
    v.setPaletteRegister(i, uint8_t(63 - i));
  }
  for (int i = 0; i < pc::kDacEntries; ++i)
    v.setDac(i, pc::DacEntry{1, 2, 3});
  restorePalette(saved);
  PaletteBlock now;
  savePalette(now);
  EXPECT_EQ(now.registers, saved.registers);
  EXPECT_EQ(now.dac, saved.dac);
  // Shows that the overwrite really changed the last entry. Otherwise a restore that stopped short
  // of it could still pass the comparison above.
  EXPECT_NE(saved.dac[255], (pc::DacEntry{1, 2, 3}));
}

}  // namespace
}  // namespace vistel
