/*
 * With the linear 256-colour routines installed, drawing must leave a screen of random 4-bit
 * values unchanged, and getPixel must answer 0.
 */
#include "graphics/device_ops.h"

#include <gtest/gtest.h>

#include <random>

#include "graphics/primitives.h"
#include "testlib/screen_fixture.h"

namespace vistel {
namespace {

using DeviceOpsTest = testlib::ScreenFixture;

TEST_F(DeviceOpsTest, LinearDeviceDrawsNothing) {
  std::mt19937 rng(3);
  for (int i = 0; i < kScreenBytes; ++i)
    screen().data()[i] = rng() & 15;
  const auto before = snapshot();
  fillDeviceOps(kDeviceLinear256);
  drawWithEveryPrimitive();
  EXPECT_EQ(getPixel(60, 60), 0);
  EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace vistel
