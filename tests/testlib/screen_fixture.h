#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/device_ops.h"
#include "graphics/draw_state.h"
#include "graphics/driver_state.h"
#include "graphics/primitives.h"
#include "graphics/rect.h"
#include "platform/machine.h"
#include "platform/screen_memory.h"
#include "testlib/machine_fixture.h"

namespace testlib {

// Points the drawing state at a 640 x 480, 16-colour screen of pixels and
// resets it, as opening the display prepares it, without the video BIOS.
inline void prepareScreen(uint8_t* pixels) {
  vistel::driver.draw.pixels = pixels;
  vistel::driver.draw.screenRect =
      vistel::Rect{0, 0, pc::ScreenMemory::kWidth, pc::ScreenMemory::kHeight};
  vistel::driver.draw.colorMask = 15;
  vistel::driver.draw.clipRect = vistel::driver.draw.screenRect;
  vistel::fillDeviceOps(vistel::kDevicePlanar16);
  vistel::resetState();
}

// The second link of the chain: the driver as before its first open, before
// the test and after it, for the tests that open the display themselves.
class DriverFixture : public MachineFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MachineFixture::SetUp());
    vistel::driver.reset();
  }
  void TearDown() override {
    vistel::driver.reset();
    MachineFixture::TearDown();
  }
  static pc::VideoBios& video() { return pc::machine().video(); }
};

// Its screen form: the machine's screen under the drawing state, prepared as
// opening the display prepares it. The drawing tests need no more.
class ScreenFixture : public DriverFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DriverFixture::SetUp());
    prepareScreen(screen().data());
  }

  static constexpr int kScreenBytes = pc::ScreenMemory::kWidth * pc::ScreenMemory::kHeight;

  static pc::ScreenMemory& screen() { return pc::machine().video().screen(); }
  static uint8_t pixel(int x, int y) { return screen().at(x, y); }
  static uint8_t at(int x, int y) { return pixel(x, y); }
  static uint8_t* row(int y) { return screen().row(y); }
  static std::vector<uint8_t> snapshot() {
    return std::vector<uint8_t>(screen().data(), screen().data() + kScreenBytes);
  }
  static void clear() { screen().clear(); }
  // Paints the whole screen in colour and leaves the drawing state as reset.
  static void fillScreen(uint8_t colour) {
    vistel::setColor(colour);
    vistel::fillRect(vistel::driver.draw.screenRect);
    vistel::resetState();
  }
  // The pixel values found in r.
  static std::set<int> valuesIn(const vistel::Rect& r) {
    std::set<int> values;
    for (int y = r.y1; y < r.y2; ++y)
      for (int x = r.x1; x < r.x2; ++x)
        values.insert(at(x, y));
    return values;
  }

  // Every pixel of area must have the colour want(x, y) gives; the first
  // `report` that do not each fail the test, naming the pixel, the colour
  // found and the one expected.
  template <typename Want>
  static void expectPixels(const vistel::Rect& area, Want want, std::string_view what = {},
                           int report = 5) {
    int wrong = 0;
    for (int y = area.y1; y < area.y2 && wrong < report; ++y) {
      for (int x = area.x1; x < area.x2 && wrong < report; ++x) {
        const int expected = want(x, y);
        if (pixel(x, y) == expected) continue;
        ++wrong;
        ADD_FAILURE() << what << (what.empty() ? "" : ": ") << "pixel (" << x << ", " << y
                      << ") is " << int(pixel(x, y)) << ", expected " << expected;
      }
    }
  }
  // Draws with each primitive over the whole screen, for the tests of what
  // lets nothing through.
  static void drawWithEveryPrimitive() {
    vistel::putPixel(60, 60);
    vistel::drawLine(0, 0, 600, 300);
    vistel::drawLine(0, 100, 600, 100);
    vistel::drawLine(100, 0, 100, 300);
    vistel::drawRect(vistel::makeRect(0, 0, 200, 200));
    vistel::fillRect(vistel::makeRect(0, 0, 640, 480));
    vistel::clearRect(vistel::makeRect(0, 0, 640, 480));
    vistel::fillEllipse(vistel::makeRect(0, 0, 300, 300));
    vistel::drawEllipse(vistel::makeRect(0, 0, 300, 300));
    vistel::bevel(vistel::makeRect(0, 0, 200, 200), false, 15, 8);
  }

  // Every pixel not in `expected` must still be 0; those in it must be colour.
  template <typename Points>
  static void expectOnly(const Points& points, uint8_t colour, std::string_view what) {
    std::vector<uint8_t> want(kScreenBytes, 0);
    for (const auto& p : points)
      want[p.y * pc::ScreenMemory::kWidth + p.x] = colour;
    expectPixels(
        vistel::driver.draw.screenRect,
        [&want](int x, int y) { return want[y * pc::ScreenMemory::kWidth + x]; }, what);
  }
};

}  // namespace testlib
