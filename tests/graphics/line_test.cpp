/*
 * Checks which pixels drawLine sets, with and without a clip, and where it leaves the current
 * position. Expected pixels come from hand-written lists, from a Bresenham trace filtered down to
 * the clip, or from drawLine's own unclipped output. The rule behind the clip tests is that
 * clipping may only remove pixels and never shift the line onto others. Random cases use fixed
 * seeds, so a failure repeats on the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "graphics/primitives.h"
#include "testlib/screen_fixture.h"

namespace vistel {
namespace {

using LineTest = testlib::ScreenFixture;

struct P {
  int x, y;
};

// The unclipped Bresenham line, traced from the end with the smaller x.
std::vector<P> referenceLine(int x1, int y1, int x2, int y2) {
  // A zero error term takes the diagonal step, so tracing from opposite ends could pick different
  // pixels. Ordering the ends by x gives both directions one set: (2, 9)-(10, 5) holds (9, 5),
  // where a trace from (10, 5) would go to (9, 6).
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int dx = x2 - x1, dy = std::abs(y2 - y1), sy = y2 >= y1 ? 1 : -1;
  const bool steep = dy > dx;
  const int major = steep ? dy : dx, minor = steep ? dx : dy;
  // For (0, 0)-(2, 5) err starts at -1: y steps alone to (0, 1) and err becomes 3, then the step
  // to (1, 2) moves x as well and err drops to -3.
  long err = 2L * minor - major;
  std::vector<P> pts{{x1, y1}};
  int x = x1, y = y1;
  for (int i = 0; i < major; ++i) {
    if (steep) {
      y += sy;
    } else {
      ++x;
    }
    if (err < 0) {
      err += 2L * minor;
    } else {
      if (steep) {
        ++x;
      } else {
        y += sy;
      }
      err += 2L * minor - 2L * major;
    }
    pts.push_back({x, y});
  }
  return pts;
}

std::vector<Point> inside(const std::vector<P>& pts, const Rect& clip) {
  std::vector<Point> out;
  for (const P& p : pts) {
    // x2 and y2 are exclusive, so a pixel on either of them is outside.
    if (p.x >= clip.x1 && p.x < clip.x2 && p.y >= clip.y1 && p.y < clip.y2) {
      out.push_back(Point{int16_t(p.x), int16_t(p.y)});
    }
  }
  return out;
}

TEST_F(LineTest, KnownLinesBothWays) {
  struct Case {
    int x1, y1, x2, y2;
    std::vector<Point> pixels;
  };
  const Case cases[] = {
      // The error term is 0 at the first step: y advances there.
      {2, 9, 10, 5, {{2, 9}, {3, 8}, {4, 8}, {5, 7}, {6, 7}, {7, 6}, {8, 6}, {9, 5}, {10, 5}}},
      {0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
      {0, 0, 4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
      {3, 1, 7, 1, {{3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}},
      {3, 4, 3, 1, {{3, 1}, {3, 2}, {3, 3}, {3, 4}}},
      {6, 6, 6, 6, {{6, 6}}},
  };
  setRasterOp(RopXor);  // a pixel selected twice would vanish
  for (const Case& c : cases) {
    clear();
    drawLine(c.x1, c.y1, c.x2, c.y2);
    expectOnly(c.pixels, 15, "forward line");
    EXPECT_EQ(getPos(), (Point{int16_t(c.x2), int16_t(c.y2)}));
    clear();
    drawLine(c.x2, c.y2, c.x1, c.y1);
    expectOnly(c.pixels, 15, "reversed line");
    EXPECT_EQ(getPos(), (Point{int16_t(c.x1), int16_t(c.y1)}));
  }
}

TEST_F(LineTest, LineThroughTheClipCornerDrawsNothing) {
  // The diagonal passes (9, 10) and (10, 9), both just outside the clip's corner.
  drawLine(5, 14, 14, 5);
  EXPECT_EQ(at(9, 10), 15);
  EXPECT_EQ(at(10, 9), 15);
  clear();
  // Each point of the line has x + y = 19, while the smallest sum in the clip is 10 + 10 = 20.
  setClip(makeRect(10, 10, 20, 20));
  drawLine(5, 14, 14, 5);
  drawLine(14, 5, 5, 14);
  expectOnly(std::vector<Point>{}, 15, "corner line");
  EXPECT_EQ(getPos(), (Point{5, 14})) << "the position moves even when nothing is drawn";
}

TEST_F(LineTest, ClippedLinesAreTheUnclippedPixelsInsideTheClip) {
  std::mt19937 rng(1234);
  constexpr int kSide = 160;
  const auto coord = [&] { return int(rng() % kSide); };
  for (int i = 0; i < 1500; ++i) {
    const int x1 = coord(), y1 = coord(), x2 = coord(), y2 = coord();
    int cx1 = coord(), cx2 = coord(), cy1 = coord(), cy2 = coord();
    if (cx2 < cx1) std::swap(cx1, cx2);
    if (cy2 < cy1) std::swap(cy1, cy2);
    // Adding 1 turns the inclusive corner into exclusive bounds, so the clip keeps at least one
    // pixel even when the coordinates are equal.
    const Rect clip = makeRect(cx1, cy1, cx2 + 1, cy2 + 1);

    resetClip();
    drawLine(x1, y1, x2, y2);
    // The unclipped picture is copied before the screen is cleared for the second draw. The
    // endpoints lie in 0 to 159, so this square holds the whole line.
    std::vector<uint8_t> whole(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
      std::copy(row(y), row(y) + kSide, whole.begin() + y * kSide);
    clear();
    setClip(clip);
    drawLine(x1, y1, x2, y2);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const bool in = x >= clip.x1 && x < clip.x2 && y >= clip.y1 && y < clip.y2;
        const uint8_t want = in ? whole[y * kSide + x] : 0;
        if (at(x, y) != want) {
          FAIL() << "line (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ") clip ("
                 << clip.x1 << ", " << clip.y1 << ", " << clip.x2 << ", " << clip.y2 << "): pixel ("
                 << x << ", " << y << ") is " << int(at(x, y)) << ", expected " << int(want);
        }
      }
    }
    clear();
  }
}

TEST_F(LineTest, LinesFromFarOutsideMatchTheReferenceInsideTheClip) {
  std::mt19937 rng(99);
  const auto coord = [&](int lo, int hi) { return lo + int(rng() % unsigned(hi - lo)); };
  setRasterOp(RopXor);
  for (int i = 0; i < 300; ++i) {
    const int x1 = coord(-900, 1500), y1 = coord(-900, 1400);
    const int x2 = coord(-900, 1500), y2 = coord(-900, 1400);
    const int cx = coord(0, 600), cy = coord(0, 440);
    const Rect clip = makeRect(cx, cy, cx + coord(1, 300), cy + coord(1, 300));
    setClip(clip);
    Rect cut;
    // The clip in force is read back because the requested one can pass the 640 x 480 screen: 599
    // + 299 = 898.
    getClip(cut);
    clear();
    drawLine(x1, y1, x2, y2);
    expectOnly(inside(referenceLine(x1, y1, x2, y2), cut), 15, "far line");
    if (HasFailure()) FAIL() << "line (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ")";
  }
}

TEST_F(LineTest, VeryLongLinesStayExact) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // Majors beyond 16383 do not fit the device's 16-bit line terms.
  const Case cases[] = {{-20000, 100, 20000, 300},
                        {-32768, -32768, 32767, 32767},
                        {300, -30000, 320, 30000},
                        {-30000, 400, 30000, 10}};
  setRasterOp(RopXor);
  for (const Case& c : cases) {
    clear();
    drawLine(c.x1, c.y1, c.x2, c.y2);
    // The first line reaches x = 0 at y = 200, after 20000 of its 40000 steps, so an error built
    // up off the screen would show in the visible pixels.
    expectOnly(inside(referenceLine(c.x1, c.y1, c.x2, c.y2), makeRect(0, 0, 640, 480)), 15,
               "long line");
  }
}

TEST_F(LineTest, LineToAndLineRelFollowThePosition) {
  moveTo(1, 1);
  lineTo(4, 1);
  lineRel(0, 2);
  lineRel(-3, -2);  // back to the start, along the diagonal-ish line
  EXPECT_EQ(getPos(), (Point{1, 1}));
  // The closing diagonal goes through (2, 2) and (3, 2), so (2, 1) and (3, 1) must come from
  // lineTo, and (4, 2) from the first lineRel.
  for (const Point p : {Point{2, 1}, Point{3, 1}, Point{4, 2}, Point{4, 3}}) {
    EXPECT_EQ(at(p.x, p.y), 15) << p.x << ", " << p.y;
  }
}

}  // namespace
}  // namespace vistel
