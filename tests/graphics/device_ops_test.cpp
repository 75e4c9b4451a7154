#include "graphics/device_ops.h"

#include <gtest/gtest.h>

#include <random>

#include "graphics/primitives.h"
#include "graphics/screen_fixture.h"

namespace vistel {
namespace {

using DeviceOpsTest = ScreenTest;

TEST_F(DeviceOpsTest, LinearDeviceDrawsNothing) {
  std::mt19937 rng(3);
  for (int i = 0; i < kScreenBytes; ++i)
    screen_->data()[i] = rng() & 15;
  const auto before = snapshot();
  fillDeviceOps(kDeviceLinear256);
  putPixel(5, 5);
  drawLine(0, 0, 600, 300);
  drawLine(0, 7, 600, 7);
  drawLine(7, 0, 7, 300);
  drawRect(makeRect(10, 10, 100, 100));
  fillRect(makeRect(0, 0, 640, 480));
  clearRect(makeRect(0, 0, 640, 480));
  drawEllipse(makeRect(0, 0, 300, 300));
  fillEllipse(makeRect(0, 0, 300, 300));
  EXPECT_EQ(getPixel(5, 5), 0);
  EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace vistel
