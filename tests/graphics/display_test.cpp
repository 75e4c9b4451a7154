/*
 * Exercises opening, closing and reinitialising display devices against the machine's video.
 * openDevice is expected to switch the video mode, load the device's geometry and routines into
 * the shared driver state and put the drawing state back to its defaults. The tests read the
 * outcome from the video object, from driver.draw and driver.ops, and through the getters. Devices
 * 0, 1 and 2 open here as 640x350, 640x480 and a linear 640x480 with 256 colours.
 */
#include "graphics/display.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/device_ops.h"
#include "graphics/draw_state.h"
#include "graphics/driver_state.h"
#include "graphics/graphics_port.h"
#include "graphics/primitives.h"
#include "platform/machine.h"
#include "testlib/screen_fixture.h"

namespace vistel {
namespace {

class DisplayTest : public testlib::DriverFixture {
 protected:
  // Returns a copy with one byte per pixel, so a result taken before an operation stays fixed
  // while the screen memory changes.
  std::vector<uint8_t> screen() {
    const uint8_t* p = video().screen().data();
    return std::vector<uint8_t>(p, p + pc::ScreenMemory::kWidth * pc::ScreenMemory::kHeight);
  }
};

// Relies on being the first open of the process (ctest runs each test alone).
TEST_F(DisplayTest, CloseReturnsToTheModeOfTheFirstOpen) {
  ASSERT_EQ(video().currentMode(), pc::kModeText80x25);
  ASSERT_EQ(openDevice(1), 0);
  EXPECT_EQ(video().currentMode(), pc::kModeVga640x480);
  ASSERT_EQ(openDevice(0), 0);
  EXPECT_EQ(video().currentMode(), pc::kModeEga640x350);
  EXPECT_EQ(driver.draw.screenRect, makeRect(0, 0, 640, 350));
  EXPECT_EQ(currentDeviceId(), 0);
  // The second and third opens happen while a graphics mode is current. They must not replace the
  // remembered mode, or closeDevice would return to a graphics mode instead of text.
  ASSERT_EQ(openDevice(1), 0);
  closeDevice();
  EXPECT_EQ(video().currentMode(), pc::kModeText80x25);
}

TEST_F(DisplayTest, OpenPreparesTheDrawingState) {
  // These values all differ from what a fresh open should leave, so the checks below show that
  // openDevice reset them.
  setClip(makeRect(1, 1, 2, 2));
  setColor(3);
  setRasterOp(RopXor);
  setPattern(GreyPattern.data());
  moveTo(7, 8);
  setFont(reinterpret_cast<const Font*>(this));
  ASSERT_EQ(openDevice(1), 0);
  EXPECT_EQ(currentDeviceId(), 1);
  EXPECT_EQ(driver.draw.screenRect, makeRect(0, 0, 640, 480));
  EXPECT_EQ(driver.draw.clipRect, driver.draw.screenRect);
  EXPECT_EQ(screenWidth(), 640);
  EXPECT_EQ(screenHeight(), 480);
  EXPECT_EQ(getColorMask(), 15);
  // One bit per pixel in a plane: 640 / 8 = 80 bytes. The linear device has 640 instead, one byte
  // per pixel.
  EXPECT_EQ(driver.draw.bytesPerRow, 80);
  EXPECT_FALSE(driver.draw.linear);
  EXPECT_EQ(getColor(), 15);
  EXPECT_EQ(getRasterOp(), RopCopy);
  EXPECT_TRUE(driver.draw.patternIsSolid);
  EXPECT_EQ(getPos(), (Point{0, 0}));
  EXPECT_EQ(getFont(), nullptr);
  // Drawing reaches the machine's screen.
  fillRect(makeRect(630, 470, 640, 480));
  EXPECT_EQ(video().screen().at(639, 479), 15);
  EXPECT_EQ(getPixel(639, 479), 15);
}

TEST_F(DisplayTest, UnknownDeviceChangesNothing) {
  ASSERT_EQ(openDevice(1), 0);
  setColor(4);
  fillRect(makeRect(10, 10, 50, 50));
  setClip(makeRect(5, 5, 100, 100));
  setRasterOp(RopOr);
  const auto before = screen();
  // The count also catches a failed open that sets the same mode again, which currentMode alone
  // would not show.
  const uint32_t modeSets = video().modeSetCount();
  for (int16_t id : {3, -1, 200}) {
    EXPECT_EQ(openDevice(id), -1) << "device " << id;
  }
  EXPECT_EQ(screen(), before);
  EXPECT_EQ(video().modeSetCount(), modeSets);
  EXPECT_EQ(video().currentMode(), pc::kModeVga640x480);
  EXPECT_EQ(currentDeviceId(), 1);
  EXPECT_EQ(driver.draw.clipRect, makeRect(5, 5, 100, 100));
  EXPECT_EQ(getColor(), 4);
  EXPECT_EQ(getRasterOp(), RopOr);

  GraphicsPort port;
  EXPECT_EQ(openPort(port, 3), -1);
  EXPECT_FALSE(port.isOpen);
  EXPECT_EQ(openPort(port, 1), 0);
  EXPECT_TRUE(port.isOpen);
  closePort(port);
  EXPECT_FALSE(port.isOpen);
}

TEST_F(DisplayTest, TheLinearDeviceOpensButDrawsNothing) {
  ASSERT_EQ(openDevice(2), 0);
  EXPECT_EQ(video().currentMode(), pc::kModeTseng640x480x256);
  EXPECT_TRUE(driver.draw.linear);
  EXPECT_EQ(driver.draw.bytesPerRow, 640);
  EXPECT_EQ(getColorMask(), 255);
  EXPECT_EQ(driver.draw.chipVariant, 0);
  fillRect(makeRect(0, 0, 640, 480));
  drawLine(0, 0, 639, 479);
  EXPECT_EQ(screen(), std::vector<uint8_t>(640 * 480, 0));
  ASSERT_EQ(openDevice(1), 0);
  // The linear device's routines ignore drawing, so this pixel appears only if openDevice
  // installed the 16-colour routines again.
  fillRect(makeRect(0, 0, 1, 1));
  EXPECT_EQ(getPixel(0, 0), 15) << "reopening the 16-colour device brings its routines back";
}

TEST_F(DisplayTest, ReinitDeviceKeepsOrResetsTheRememberedOpAndColour) {
  ASSERT_EQ(openDevice(1), 0);
  setColor(9);
  setRasterOp(RopXor);
  EXPECT_EQ(driver.ops.setReset, 9);
  EXPECT_EQ(driver.ops.functionSelect, RopXor);
  // True keeps the remembered colour and raster op in driver.ops; false, further down, sets both
  // to 0. Neither call changes what setColor and setRasterOp stored in the drawing state.
  reinitDevice(true);
  EXPECT_EQ(driver.ops.setReset, 9);
  EXPECT_EQ(driver.ops.functionSelect, RopXor);
  reinitDevice(false);
  EXPECT_EQ(driver.ops.setReset, 0);
  EXPECT_EQ(driver.ops.functionSelect, 0);
  // The drawing state is not touched: drawing goes on in colour 9 with XOR.
  putPixel(0, 0);
  EXPECT_EQ(getPixel(0, 0), 9);
}

TEST_F(DisplayTest, DetectDisplayReadsTheCombinationCode) {
  struct Case {
    uint8_t status, active, alternate;
    DisplayKind expected;
  };
  // The active code decides first: 8 gives colour even when the alternate is 7. With an active
  // code that is neither 7 nor 8, such as 4 or 0, the alternate is looked at. An unsupported
  // status gives DisplayOther whatever the codes say.
  const Case cases[] = {
      {pc::kDisplayCombinationSupported, 7, 0, DisplayVgaMono},
      {pc::kDisplayCombinationSupported, 4, 8, DisplayVgaColor},
      {pc::kDisplayCombinationSupported, 8, 7, DisplayVgaColor},
      {pc::kDisplayCombinationSupported, 0, 7, DisplayVgaMono},
      {pc::kDisplayCombinationSupported, 0, 0, DisplayOther},
      {pc::kDisplayCombinationSupported, 4, 5, DisplayOther},
      {0x00, 8, 0, DisplayOther},  // function not supported
  };
  for (const Case& c : cases) {
    video().setDisplayCombination(pc::DisplayCombination{c.status, c.active, c.alternate});
    EXPECT_EQ(detectDisplay(), c.expected)
        << "codes " << int(c.active) << " and " << int(c.alternate);
  }
}

}  // namespace
}  // namespace vistel
