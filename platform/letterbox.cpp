/*
 * Works out where the emulated screen goes in a host window, turns window positions back into
 * screen pixels and picks the window's first scale.
 */
#include "platform/letterbox.h"

#include <algorithm>
#include <cmath>

#include "platform/screen_memory.h"

namespace pc {
namespace {

constexpr int kScreenWidth = ScreenMemory::kWidth;
constexpr int kScreenHeight = ScreenMemory::kHeight;
// Room left for the window's title bar and borders.
constexpr int kFrameWidth = 32;
constexpr int kFrameHeight = 64;

}  // namespace

// A 1300 x 1000 window gives fit 2.03, so scale 2, a 1280 x 960 box and bars of 10 and 20 pixels.
// The floor of 0.01 keeps the scale above zero for windowToScreen to divide by.
Letterbox fitScreen(int windowWidth, int windowHeight) {
  Letterbox box;
  const double fit = std::min(static_cast<double>(windowWidth) / kScreenWidth,
                              static_cast<double>(windowHeight) / kScreenHeight);
  // Below 1 there is no whole factor; the screen is shrunk, keeping its shape.
  box.scale = fit >= 1 ? std::floor(fit) : std::max(fit, 0.01);
  box.width = static_cast<int>(std::lround(kScreenWidth * box.scale));
  box.height = static_cast<int>(std::lround(kScreenHeight * box.scale));
  box.x = (windowWidth - box.width) / 2;
  box.y = (windowHeight - box.height) / 2;
  return box;
}

void windowToScreen(const Letterbox& box, int wx, int wy, int& sx, int& sy) {
  sx = static_cast<int>(std::floor((wx - box.x) / box.scale));
  sy = static_cast<int>(std::floor((wy - box.y) / box.scale));
  // A point on the black bars goes to the nearest edge pixel.
  sx = std::clamp(sx, 0, kScreenWidth - 1);
  sy = std::clamp(sy, 0, kScreenHeight - 1);
}

int initialScale(int desktopWidth, int desktopHeight) {
  // Integer division rounds down: 1920 x 1080 gives 1888 / 640 = 2 and 1016 / 480 = 2.
  const int byWidth = (desktopWidth - kFrameWidth) / kScreenWidth;
  const int byHeight = (desktopHeight - kFrameHeight) / kScreenHeight;
  return std::max(1, std::min(byWidth, byHeight));
}

}  // namespace pc
