#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "graphics/palette.h"
#include "graphics/rect.h"
#include "views/color_scheme.h"
#include "views/window_system.h"
#include "widgets/widgets_fixture.h"

namespace nuvra {

// The running window system with the reader's palette and colour scheme
// (as the entry point sets them), so that every named colour is its own
// pixel value; both are put back afterwards.
class ScreenPiecesFixture : public rqm::WidgetsFixture {
 protected:
  void SetUp() override {
    WidgetsFixture::SetUp();
    savedScheme_ = rqm::windowSystem.colorScheme;
    savedNamed_ = vistel::driver.colors;
    vistel::setDefaultPalette();
    rqm::fillColorScheme();
  }
  void TearDown() override {
    rqm::windowSystem.colorScheme = savedScheme_;
    vistel::driver.colors = savedNamed_;
    WidgetsFixture::TearDown();
  }

  // "(x, y) is c" with the colour found, for readable failures.
  ::testing::AssertionResult pixelIs(int x, int y, int16_t c) const {
    const int got = pixel(x, y);
    if (got == c) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << got << ", expected " << c;
  }
  // How many pixels of r have colour c.
  int count(const vistel::Rect& r, int16_t c) const {
    int n = 0;
    for (int y = r.y1; y < r.y2; ++y) {
      for (int x = r.x1; x < r.x2; ++x)
        n += pixel(x, y) == c ? 1 : 0;
    }
    return n;
  }

 private:
  std::array<int16_t, rqm::SchemeEntryCount> savedScheme_{};
  vistel::NamedColors savedNamed_;
};

// The ink of one glyph of a font: bit (row, column) of its strip image,
// with column 0 at the pen's leftOffset.
inline bool glyphInk(const vistel::Font& f, uint8_t code, int row, int column) {
  const vistel::GlyphEntry e = f.glyphFor(code);
  if (row < 0 || row >= f.height() || column < 0 || column >= e.width) return false;
  const int x = e.column + column;
  return (f.strip()[row * f.rowBytes() + x / 8] >> (7 - x % 8)) & 1;
}

}  // namespace nuvra
