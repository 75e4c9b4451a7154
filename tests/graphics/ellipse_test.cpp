/*
 * Checks filled and outlined ellipses, first against pixel lists worked out by hand, then by
 * properties that must hold for random, clipped and very large rects. XOR drawing is the main
 * tool: a pixel drawn twice in one call cancels out and goes missing, and repeating a whole call
 * must restore the screen. The tests compare snapshots of the screen, which hold one byte per
 * pixel in rows of 640.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "graphics/primitives.h"
#include "testlib/screen_fixture.h"

namespace vistel {
namespace {

using EllipseTest = testlib::ScreenFixture;

// Both ends are included, unlike the right edge of a Rect: {0, 3, 6} stands for the four pixels 3
// to 6 of row 0.
struct Span {
  int row, left, right;
};

std::vector<Point> spans(const std::vector<Span>& s) {
  std::vector<Point> pts;
  for (const Span& sp : s) {
    for (int x = sp.left; x <= sp.right; ++x)
      pts.push_back(Point{int16_t(x), int16_t(sp.row)});
  }
  return pts;
}

TEST_F(EllipseTest, KnownEllipses) {
  struct Case {
    bool fill;
    Rect r;
    std::vector<Span> pixels;
  };
  const Case cases[] = {
      {true,
       makeRect(0, 0, 10, 6),
       {{0, 3, 6}, {1, 1, 8}, {2, 0, 9}, {3, 0, 9}, {4, 1, 8}, {5, 3, 6}}},
      {false, makeRect(0, 0, 2, 2), {{0, 0, 1}, {1, 0, 1}}},
      {true, makeRect(0, 0, 5, 1), {{0, 2, 2}}},
      {true, makeRect(3, 3, 4, 4), {{3, 3, 3}}},
      {false, makeRect(3, 3, 4, 4), {{3, 3, 3}}},
  };
  setRasterOp(RopXor);  // every pixel once
  for (const Case& c : cases) {
    clear();
    c.fill ? fillEllipse(c.r) : drawEllipse(c.r);
    expectOnly(spans(c.pixels), 15, c.fill ? "fillEllipse" : "drawEllipse");
  }
  // An empty rect draws nothing, whether its width is zero or its bottom lies above its top.
  clear();
  fillEllipse(makeRect(10, 10, 10, 30));
  drawEllipse(makeRect(10, 10, 30, 9));
  expectOnly(std::vector<Point>{}, 15, "empty ellipse");
}

TEST_F(EllipseTest, OutlineLiesInTheFillAndTwiceWithXorRestores) {
  std::mt19937 rng(5);
  setRasterOp(RopXor);
  // The largest possible right edge is 299 + 120 = 419 and the lowest bottom edge 199 + 120 = 319,
  // so no ellipse is cut by the screen.
  for (int i = 0; i < 150; ++i) {
    const int x = int(rng() % 300), y = int(rng() % 200);
    const Rect r = makeRect(x, y, x + 1 + int(rng() % 120), y + 1 + int(rng() % 120));
    clear();
    drawEllipse(r);
    const auto outline = snapshot();
    clear();
    fillEllipse(r);
    const auto filled = snapshot();
    for (int p = 0; p < kScreenBytes; ++p) {
      if (outline[p] != 0 && filled[p] == 0) {
        FAIL() << "outline pixel (" << p % 640 << ", " << p / 640 << ") of (" << r.x1 << ", "
               << r.y1 << ", " << r.x2 << ", " << r.y2 << ") is not filled";
      }
    }
    // Each filled row is one unbroken piece inside the Rect.
    for (int yy = 0; yy < 480; ++yy) {
      int first = -1, last = -1, count = 0;
      for (int xx = 0; xx < 640; ++xx) {
        if (filled[yy * 640 + xx] == 0) continue;
        if (first < 0) first = xx;
        last = xx;
        ++count;
      }
      if (count == 0) continue;
      // A gap makes the count smaller than the distance: pixels 4, 5 and 7 give 3 against 7 - 4 +
      // 1 = 4.
      ASSERT_EQ(count, last - first + 1) << "row " << yy;
      ASSERT_TRUE(first >= r.x1 && last < r.x2 && yy >= r.y1 && yy < r.y2) << "row " << yy;
    }
    // The screen still holds the first fill, so this second one erases it, and the two outlines
    // after it cancel each other.
    fillEllipse(r);
    drawEllipse(r);
    drawEllipse(r);
    ASSERT_EQ(snapshot(), std::vector<uint8_t>(kScreenBytes, 0));
  }
}

TEST_F(EllipseTest, ClippedEllipseIsTheUnclippedOneInsideTheClip) {
  const Rect r = makeRect(-40, 380, 200, 560);  // partly off the screen
  const Rect clip = makeRect(30, 370, 150, 470);
  for (bool fill : {false, true}) {
    clear();
    fill ? fillEllipse(r) : drawEllipse(r);
    const auto whole = snapshot();
    clear();
    setClip(clip);
    fill ? fillEllipse(r) : drawEllipse(r);
    resetClip();
    // The expected pixels come from the unclipped drawing, so clipping may drop pixels but must
    // not change the shape, for instance by fitting the ellipse to the cut rect.
    std::vector<Point> want;
    for (int y = clip.y1; y < clip.y2; ++y) {
      for (int x = clip.x1; x < clip.x2; ++x) {
        if (whole[y * 640 + x] != 0) want.push_back(Point{int16_t(x), int16_t(y)});
      }
    }
    EXPECT_FALSE(want.empty());
    expectOnly(want, 15, fill ? "clipped fill" : "clipped outline");
  }
}

}  // namespace

namespace {

TEST_F(EllipseTest, HugeRectsNeitherOverflowNorDrawTwice) {
  // The screen lies near the centre of this ellipse, so the fill covers it all.
  const Rect huge = makeRect(-32768, -32768, 32767, 32767);
  fillEllipse(huge);
  EXPECT_EQ(snapshot(), std::vector<uint8_t>(kScreenBytes, 15));
  clear();
  setRasterOp(RopXor);
  const Rect wide = makeRect(-30000, 100, 30000, 400);  // its outline crosses the screen
  drawEllipse(wide);
  const auto once = snapshot();
  // Without this check, an ellipse that draws nothing at all would pass the comparison below.
  EXPECT_NE(once, std::vector<uint8_t>(kScreenBytes, 0));
  drawEllipse(wide);
  EXPECT_EQ(snapshot(), std::vector<uint8_t>(kScreenBytes, 0));

  // Near its left end this outline is within half a pixel of a vertical line
  // through x = 0 for every screen row.
  setRasterOp(RopCopy);
  // The rect is 30000 wide and 58480 high, with its centre at row 240. At 240 rows from the centre
  // the outline has moved in by about 15000 * (240 / 29240)^2 / 2, or 0.5 pixel, which is why
  // columns 0 and 1 are accepted.
  drawEllipse(makeRect(0, -29000, 30000, 29480));
  for (int y = 0; y < 480; ++y) {
    int set = 0;
    for (int x = 0; x < 640; ++x) {
      if (at(x, y) == 0) continue;
      ++set;
      ASSERT_LE(x, 1) << "outline pixel (" << x << ", " << y << ")";
    }
    ASSERT_GT(set, 0) << "row " << y << " has no outline pixel";
  }
}

}  // namespace
}  // namespace vistel
