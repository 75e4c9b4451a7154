/*
 * Checks that a captured machine state can be put back: four interrupt vectors, and on request the
 * video mode and palette. Each test captures a state, disturbs the machine, restores and then
 * looks at the emulated hardware. The flag passed to capture and restore decides whether the video
 * takes part. The count of mode sets reveals a needless mode change, which the current mode alone
 * would not show.
 */
#include "graphics/machine_state.h"
#include "graphics/driver_state.h"

#include <gtest/gtest.h>

#include "graphics/display.h"
#include "graphics/primitives.h"
#include "platform/machine.h"
#include "testlib/screen_fixture.h"

namespace vistel {
namespace {

class MachineStateTest : public testlib::DriverFixture {
 protected:
  pc::VectorTable& vectors() { return pc::machine().vectors(); }
  void setVectors(uint16_t base) {
    // Each vector gets its own offset from base, so two vectors swapped during the restore would
    // be noticed.
    vectors().set(pc::kVectorMouse, pc::FarPointer{uint16_t(base + 1), 0x1000});
    vectors().set(pc::kVectorKeyboard, pc::FarPointer{uint16_t(base + 2), 0x1000});
    vectors().set(pc::kVectorCriticalError, pc::FarPointer{uint16_t(base + 3), 0x1000});
    vectors().set(pc::kVectorCtrlBreak, pc::FarPointer{uint16_t(base + 4), 0x1000});
  }
};

TEST_F(MachineStateTest, VectorsComeBackWithoutTouchingTheVideo) {
  MachineState fresh;
  EXPECT_TRUE(fresh.mouseVector.isNull() && fresh.keyboardVector.isNull() &&
              fresh.criticalErrorVector.isNull() && fresh.ctrlBreakVector.isNull());
  setVectors(0x100);
  MachineState state;
  captureMachineState(state, false);
  setVectors(0x200);
  ASSERT_EQ(openDevice(1), 0);
  // The count is taken after openDevice, so that a mode set by opening the device is not blamed on
  // the restore.
  const uint32_t modeSets = video().modeSetCount();
  restoreMachineState(state, false);
  EXPECT_EQ(vectors().get(pc::kVectorMouse), (pc::FarPointer{0x101, 0x1000}));
  EXPECT_EQ(vectors().get(pc::kVectorKeyboard), (pc::FarPointer{0x102, 0x1000}));
  EXPECT_EQ(vectors().get(pc::kVectorCriticalError), (pc::FarPointer{0x103, 0x1000}));
  EXPECT_EQ(vectors().get(pc::kVectorCtrlBreak), (pc::FarPointer{0x104, 0x1000}));
  EXPECT_EQ(video().modeSetCount(), modeSets);
  EXPECT_EQ(video().currentMode(), pc::kModeVga640x480);
}

TEST_F(MachineStateTest, AnEqualModeIsNotSetAgainButThePaletteIs) {
  ASSERT_EQ(openDevice(1), 0);
  setDefaultPalette();
  MachineState state;
  captureMachineState(state, true);
  EXPECT_EQ(state.videoMode, pc::kModeVga640x480);
  // The filled square is a witness: a mode set would clear it, even if the mode number stayed the
  // same.
  fillRect(makeRect(0, 0, 20, 20));
  video().setPaletteRegister(4, 0x3F);
  const uint32_t modeSets = video().modeSetCount();
  restoreMachineState(state, true);
  EXPECT_EQ(video().modeSetCount(), modeSets);
  EXPECT_EQ(video().screen().at(10, 10), 15) << "the screen was cleared";
  EXPECT_EQ(video().paletteRegister(4), 0x01) << "the palette was not written back";
}

TEST_F(MachineStateTest, ADifferentModeIsSetBeforeThePalette) {
  ASSERT_EQ(openDevice(1), 0);
  setDefaultPalette();
  MachineState graphics;
  captureMachineState(graphics, true);
  // Text mode now differs from the captured mode, so the restore has to take the path that the
  // previous test expects to be skipped.
  video().setMode(pc::kModeText80x25);
  restoreMachineState(graphics, true);
  EXPECT_EQ(video().currentMode(), pc::kModeVga640x480);
  // Setting the mode loads the BIOS palette; the saved one must win.
  EXPECT_EQ(video().paletteRegister(1), 0x0C);
  EXPECT_EQ(video().dac(0x24), (pc::DacEntry{63, 0, 0}));
}

}  // namespace
}  // namespace vistel
