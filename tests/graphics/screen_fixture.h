#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "graphics/draw_state.h"
#include "graphics/driver_state.h"
#include "graphics/primitives.h"
#include "platform/screen_memory.h"
#include "testlib/screen_state.h"

namespace vistel {

// A 640 x 480 screen of its own under the drawing state: the drawing tests
// need only the state and the memory.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver.reset();
    screen_ = std::make_unique<pc::ScreenMemory>();
    testlib::prepareScreen(screen_->data());
  }
  void TearDown() override { driver.reset(); }

  uint8_t at(int x, int y) const { return screen_->at(x, y); }
  uint8_t* row(int y) { return screen_->row(y); }
  std::vector<uint8_t> snapshot() const {
    return std::vector<uint8_t>(screen_->data(), screen_->data() + kScreenBytes);
  }
  void clear() { screen_->clear(); }
  // Paints the whole screen in colour and leaves the drawing state as reset.
  void fillScreen(uint8_t colour) {
    setColor(colour);
    fillRect(driver.draw.screenRect);
    resetState();
  }
  // The pixel values found in r.
  std::set<int> valuesIn(const Rect& r) const {
    std::set<int> values;
    for (int y = r.y1; y < r.y2; ++y)
      for (int x = r.x1; x < r.x2; ++x)
        values.insert(at(x, y));
    return values;
  }
  // Every pixel not in `expected` must still be 0; those in it must be `color`.
  template <typename Points>
  void expectOnly(const Points& expected, uint8_t color, const std::string& what) {
    std::vector<uint8_t> want(kScreenBytes, 0);
    for (const auto& p : expected)
      want[p.y * pc::ScreenMemory::kWidth + p.x] = color;
    int wrong = 0;
    for (int i = 0; i < kScreenBytes && wrong < 5; ++i) {
      if (screen_->data()[i] != want[i]) {
        ++wrong;
        ADD_FAILURE() << what << ": pixel (" << i % pc::ScreenMemory::kWidth << ", "
                      << i / pc::ScreenMemory::kWidth << ") is " << int(screen_->data()[i])
                      << ", expected " << int(want[i]);
      }
    }
  }

  static constexpr int kScreenBytes = pc::ScreenMemory::kWidth * pc::ScreenMemory::kHeight;
  std::unique_ptr<pc::ScreenMemory> screen_;
};

}  // namespace vistel
