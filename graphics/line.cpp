#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "graphics/clipping.h"
#include "graphics/device_ops.h"
#include "graphics/driver_state.h"
#include "graphics/primitives.h"

namespace vistel {
namespace {

// The longest major axis whose Bresenham terms fit the 16-bit arguments of
// the device's line run; longer lines are walked here pixel by pixel.
constexpr int32_t kMaxRunMajor = INT16_MAX / 2;

// One Bresenham line from the end with the smaller x. The terms are 32-bit so
// that lines longer than 32767 pixels do not wrap.
struct LineWalk {
  int32_t x, y;
  int32_t err, inc1, inc2;
  int32_t sy;
  bool steep;
  int32_t remaining;  // steps left to the far end

  void step() {
    if (steep) {
      y += sy;
    } else {
      ++x;
    }
    if (err < 0) {
      err += inc1;
    } else {
      if (steep) {
        ++x;
      } else {
        y += sy;
      }
      err += inc2;
    }
    --remaining;
  }
};

}  // namespace

void drawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  moveTo(x2, y2);
  if (y1 == y2) {
    clippedHorizontalSpan(x1, x2, y1);
    return;
  }
  if (x1 == x2) {
    clippedVerticalSpan(x1, y1, y2);
    return;
  }
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const Rect& clip = driver.draw.clipRect;
  if (x1 >= clip.x2 || x2 < clip.x1 || std::min(y1, y2) >= clip.y2 || std::max(y1, y2) < clip.y1) {
    return;
  }

  const int32_t dx = int32_t{x2} - x1;
  const int32_t dy = std::abs(int32_t{y2} - y1);
  const bool steep = dy > dx;
  const int32_t major = steep ? dy : dx;
  const int32_t minor = steep ? dx : dy;
  LineWalk w{x1,    y1,   2 * minor - major, 2 * minor, 2 * minor - 2 * major, y2 >= y1 ? 1 : -1,
             steep, major};

  // Walk to the first point on the inner side of the near edges.
  const auto pastNearEdges = [&] {
    return w.x >= clip.x1 && (w.sy > 0 ? w.y >= clip.y1 : w.y < clip.y2);
  };
  while (!pastNearEdges()) {
    if (w.remaining == 0) return;
    w.step();
  }
  const bool pastFarY = w.sy > 0 ? w.y >= clip.y2 : w.y < clip.y1;
  if (w.x >= clip.x2 || pastFarY) return;

  // Room left before the far edges, along each axis.
  const int32_t xRoom = clip.x2 - 1 - w.x;
  const int32_t yRoom = w.sy > 0 ? clip.y2 - 1 - w.y : w.y - clip.y1;
  const int32_t majorRoom = steep ? yRoom : xRoom;
  const int32_t minorRoom = steep ? xRoom : yRoom;
  const int32_t count = std::min(w.remaining, majorRoom) + 1;

  if (major <= kMaxRunMajor) {
    driver.ops.lineRun(LineRun{static_cast<int16_t>(w.x), static_cast<int16_t>(w.y),
                               static_cast<int16_t>(count), static_cast<int16_t>(w.err),
                               static_cast<int16_t>(w.inc1), static_cast<int16_t>(w.inc2),
                               static_cast<int16_t>(w.sy), static_cast<int16_t>(minorRoom), steep});
    return;
  }
  const int32_t end = w.remaining - (count - 1);
  for (;;) {
    if (!insideClip(w.x, w.y)) break;
    driver.ops.setPixel(static_cast<int16_t>(w.x), static_cast<int16_t>(w.y));
    if (w.remaining == end) break;
    w.step();
  }
}

void lineTo(int16_t x, int16_t y) {
  drawLine(driver.draw.currentX, driver.draw.currentY, x, y);
}

void lineRel(int16_t dx, int16_t dy) {
  lineTo(static_cast<int16_t>(driver.draw.currentX + dx),
         static_cast<int16_t>(driver.draw.currentY + dy));
}

}  // namespace vistel
