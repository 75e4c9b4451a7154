/*
 * Checks the drawing primitives pixel by pixel against results worked out separately in the tests.
 * Many cases seed the screen memory directly, draw, and then compare both the pixels that should
 * change and those around them that should not. Colour, raster op, pattern, clip and position are
 * driver state that lasts from one call to the next, so a case sets what it depends on. Primitives
 * that need other settings for a while must put the caller's back, and several tests check that.
 */
#include "graphics/primitives.h"
#include "graphics/driver_state.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "testlib/screen_fixture.h"

namespace vistel {
namespace {

using PrimitivesTest = testlib::ScreenFixture;

std::vector<Point> border(const Rect& r) {
  std::vector<Point> pts;
  for (int y = r.y1; y < r.y2; ++y) {
    for (int x = r.x1; x < r.x2; ++x) {
      // One combined test adds a corner only once, and also a pixel that is both first and last in
      // a rect one pixel wide or high. The 2 x 3 rect (5, 5, 7, 8) gives all 6 of its pixels.
      if (y == r.y1 || y == r.y2 - 1 || x == r.x1 || x == r.x2 - 1) {
        pts.push_back(Point{int16_t(x), int16_t(y)});
      }
    }
  }
  return pts;
}

std::vector<Point> area(const Rect& r) {
  std::vector<Point> pts;
  for (int y = r.y1; y < r.y2; ++y) {
    for (int x = r.x1; x < r.x2; ++x)
      pts.push_back(Point{int16_t(x), int16_t(y)});
  }
  return pts;
}

TEST_F(PrimitivesTest, RasterOpsCombineOldAndNewPixels) {
  struct Case {
    int16_t op;
    uint8_t old;
    Color color;
    uint8_t result;
  };
  const Case cases[] = {
      {RopCopy, 0b1010, 0b0110, 0b0110},    {RopAnd, 0b1010, 0b0110, 0b0010},
      {RopOr, 0b1010, 0b0110, 0b1110},      {RopXor, 0b1010, 0b0110, 0b1100},
      {RopXor + 4, 0b1010, 0b0110, 0b1100},  // only the low two bits count
  };
  for (const Case& c : cases) {
    setRasterOp(c.op);
    setColor(c.color);
    // One pixel, a span, a column and a fill all obey the op.
    row(1)[1] = c.old;
    putPixel(1, 1);
    for (int x = 10; x < 20; ++x)
      row(2)[x] = c.old;
    // drawLine includes its end point, so 10 to 19 covers the ten seeded pixels. The fill below
    // takes exclusive bounds, 40 and 33, for its seeded block.
    drawLine(10, 2, 19, 2);
    for (int y = 10; y < 20; ++y)
      row(y)[3] = c.old;
    drawLine(3, 10, 3, 19);
    for (int y = 30; y < 33; ++y) {
      for (int x = 30; x < 40; ++x)
        row(y)[x] = c.old;
    }
    fillRect(makeRect(30, 30, 40, 33));
    EXPECT_EQ(at(1, 1), c.result) << "putPixel, op " << c.op;
    EXPECT_EQ(at(15, 2), c.result) << "row, op " << c.op;
    EXPECT_EQ(at(3, 15), c.result) << "column, op " << c.op;
    EXPECT_EQ(at(35, 31), c.result) << "fill, op " << c.op;
    EXPECT_EQ(getPixel(1, 1), c.result);
  }
}

TEST_F(PrimitivesTest, GetPixelIgnoresTheClipButNotTheScreen) {
  row(0)[0] = 6;
  row(479)[639] = 9;
  setClip(makeRect(100, 100, 110, 110));
  EXPECT_EQ(getPixel(0, 0), 6);
  EXPECT_EQ(getPixel(639, 479), 9);
  // 640 and 480 are the first coordinates past the right and bottom edges, and the last point uses
  // the 16-bit limits. Reads off the screen give 0.
  for (const Point p : {Point{-1, 0}, Point{640, 0}, Point{0, 480}, Point{-32768, 32767}}) {
    EXPECT_EQ(getPixel(p.x, p.y), 0) << p.x << ", " << p.y;
  }
}

TEST_F(PrimitivesTest, GreyPatternFollowsTheScreenNotTheRect) {
  struct Case {
    Rect r;
    std::vector<Point> changed;
  };
  // Grey selects the pixels whose screen x + y is even, wherever the rect starts, so neighbouring
  // fills join without a seam. The second rect starts at (1, 0), which is odd, and its first
  // selected pixel is (2, 0).
  const Case cases[] = {
      {makeRect(0, 0, 2, 2), {{0, 0}, {1, 1}}},
      {makeRect(1, 0, 3, 2), {{2, 0}, {1, 1}}},
      {makeRect(7, 7, 10, 9), {{7, 7}, {9, 7}, {8, 8}}},
  };
  for (const Case& c : cases) {
    clear();
    fillRectPattern(c.r, GreyPattern.data());
    expectOnly(c.changed, 15, "grey fill");
    EXPECT_TRUE(driver.draw.patternIsSolid) << "the pattern is put back";
  }
  // The pattern also masks lines, where it is transparent.
  clear();
  row(0)[1] = 9;
  setPattern(GreyPattern.data());
  drawLine(0, 0, 3, 0);
  EXPECT_EQ(at(0, 0), 15);
  EXPECT_EQ(at(1, 0), 9);
  EXPECT_EQ(at(2, 0), 15);
  EXPECT_EQ(at(3, 0), 0);
}

TEST_F(PrimitivesTest, PatternedFillsFollowThePixelRuleUnderEveryOp) {
  // The rows include an empty one, a full one, and 0x01 and 0x80, which would trade places if the
  // bit order were reversed.
  const Pattern irregular{0x81, 0x3C, 0x00, 0xFF, 0x5A, 0x01, 0x80, 0xE7};
  const Rect r = makeRect(3, 2, 45, 19);  // ragged edges around whole groups of 8
  std::mt19937 rng(11);
  for (const Pattern& pattern : {SolidPattern, GreyPattern, irregular}) {
    for (int16_t op : {RopCopy, RopAnd, RopOr, RopXor}) {
      // The screen is seeded anew for each op because the previous fill changed it. The 64 x 24
      // area is larger than the rect, so a spill over its edges shows.
      for (int i = 0; i < 64 * 24; ++i)
        row(i / 64)[i % 64] = rng() & 15;
      const auto before = snapshot();
      setRasterOp(op);
      setColor(0b0110);
      fillRectPattern(r, pattern.data());
      for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 64; ++x) {
          const uint8_t old = before[y * 640 + x];
          const bool selected =
              contains(r, Point{int16_t(x), int16_t(y)}) && ((pattern[y % 8] >> (7 - x % 8)) & 1);
          // The op value indexes this table, so the entries must stay in the numeric order copy,
          // and, or, xor.
          const uint8_t results[] = {0b0110, uint8_t(old & 0b0110), uint8_t(old | 0b0110),
                                     uint8_t(old ^ 0b0110)};
          ASSERT_EQ(at(x, y), selected ? results[op] : old)
              << "(" << x << ", " << y << ") op " << op << " pattern row " << int(pattern[y % 8]);
        }
      }
    }
  }
}

TEST_F(PrimitivesTest, FillRectIsCutToTheClip) {
  struct Case {
    Rect clip;
    Rect r;
    Rect filled;
  };
  const Case cases[] = {
      {makeRect(0, 0, 640, 480), makeRect(20, 20, 20, 40), Rect{}},  // x2 <= x1
      {makeRect(0, 0, 640, 480), makeRect(20, 20, 10, 40), Rect{}},
      {makeRect(0, 0, 640, 480), makeRect(20, 40, 30, 40), Rect{}},
      {makeRect(0, 0, 640, 480), makeRect(-100, -100, 2000, 2000), makeRect(0, 0, 640, 480)},
      {makeRect(100, 50, 200, 90), makeRect(-100, -100, 2000, 2000), makeRect(100, 50, 200, 90)},
      {makeRect(100, 50, 200, 90), makeRect(150, 20, 160, 60), makeRect(150, 50, 160, 60)},
      {makeRect(3, 0, 13, 1), makeRect(0, 0, 640, 1), makeRect(3, 0, 13, 1)},
  };
  for (const Case& c : cases) {
    clear();
    setClip(c.clip);
    fillRect(c.r);
    expectOnly(area(c.filled), 15, "fillRect");
  }
}

TEST_F(PrimitivesTest, DrawRectDrawsEachBorderPixelOnce) {
  // With XOR on a black screen a pixel drawn twice would turn black again.
  setRasterOp(RopXor);
  // The small sizes are those where edges coincide or touch: one row, one column, a single pixel,
  // and rects two pixels wide or high.
  const Rect rects[] = {makeRect(10, 10, 20, 11), makeRect(10, 10, 11, 20), makeRect(5, 5, 6, 6),
                        makeRect(5, 5, 7, 7),     makeRect(5, 5, 7, 8),     makeRect(5, 5, 8, 7),
                        makeRect(30, 40, 90, 100)};
  for (const Rect& r : rects) {
    clear();
    drawRect(r);
    expectOnly(border(r), 15, "drawRect outline");
  }
  clear();
  drawRect(makeRect(10, 10, 10, 20));
  drawRect(makeRect(10, 10, 20, 5));
  expectOnly(std::vector<Point>{}, 15, "empty drawRect");
}

TEST_F(PrimitivesTest, DrawRectTwiceWithXorRestoresTheScreen) {
  std::mt19937 rng(7);
  for (int i = 0; i < kScreenBytes; ++i)
    screen().data()[i] = rng() & 15;
  const auto before = snapshot();
  setRasterOp(RopXor);
  setColor(11);
  setClip(makeRect(20, 20, 600, 400));
  for (int i = 0; i < 200; ++i) {
    const int x = int(rng() % 700) - 30, y = int(rng() % 500) - 10;
    // Sizes run from 0 to 39 and origins reach outside the clip, so empty, cut and fully hidden
    // rects occur. XOR undoes itself only if both calls touch the same pixels: 5 ^ 11 = 14, and 14
    // ^ 11 = 5.
    const Rect r = makeRect(x, y, x + int(rng() % 40), y + int(rng() % 40));
    drawRect(r);
    drawRect(r);
  }
  EXPECT_EQ(snapshot(), before);
}

TEST_F(PrimitivesTest, DrawRectLeavesThePositionAtTheLastEdge) {
  struct Case {
    Rect r;
    Point end;
  };
  // The horizontal edges own the corners, so a vertical edge ends one pixel above the bottom row:
  // at y = 18 for a rect whose y2 is 20.
  const Case cases[] = {
      {makeRect(10, 10, 20, 11), {19, 10}},  // top only
      {makeRect(10, 10, 20, 12), {19, 11}},  // top and bottom
      {makeRect(10, 10, 11, 20), {10, 18}},  // left only: no right edge
      {makeRect(10, 10, 20, 20), {19, 18}},
  };
  for (const Case& c : cases) {
    moveTo(0, 0);
    drawRect(c.r);
    EXPECT_EQ(getPos(), c.end);
  }
}

TEST_F(PrimitivesTest, ClearRectUsesTheBackgroundAndPutsTheStateBack) {
  for (int i = 0; i < kScreenBytes; ++i)
    screen().data()[i] = 7;
  setBackground(2);
  setColor(9);
  setRasterOp(RopXor);
  setPattern(GreyPattern.data());
  clearRect(makeRect(4, 4, 8, 6));
  // The checked area is one pixel wider on each side to catch a spill. If the XOR op were still
  // active, 7 ^ 2 would leave 5 instead of 2, and the grey pattern would leave some pixels at 7.
  expectPixels(makeRect(3, 3, 9, 7),
               [](int x, int y) { return x >= 4 && x < 8 && y >= 4 && y < 6 ? 2 : 7; });
  EXPECT_EQ(getColor(), 9);
  EXPECT_EQ(getRasterOp(), RopXor);
  EXPECT_EQ(driver.draw.pattern, GreyPattern);
}

TEST_F(PrimitivesTest, BevelEdges) {
  const Rect r = makeRect(10, 20, 15, 24);
  for (bool sunken : {false, true}) {
    clear();
    setColor(3);
    bevel(r, sunken, 14, 8);
    // Sunken only swaps the two colours. The shared corners keep their owners: (10, 23) and (14,
    // 20) belong to the top-left colour, (14, 23) to the bottom-right one. The inside and the ring
    // around the rect must stay 0.
    const uint8_t topLeft = sunken ? 8 : 14;
    const uint8_t bottomRight = sunken ? 14 : 8;
    for (int y = 19; y <= 24; ++y) {
      for (int x = 9; x <= 15; ++x) {
        uint8_t want = 0;
        if (x >= 10 && x < 15 && y >= 20 && y < 24) {
          if (y == 23 && x > 10) {
            want = bottomRight;
          } else if (x == 14 && y > 20) {
            want = bottomRight;
          } else if (y == 20 || x == 10) {
            want = topLeft;
          }
        }
        EXPECT_EQ(at(x, y), want) << "(" << x << ", " << y << ") sunken " << sunken;
      }
    }
    EXPECT_EQ(getColor(), 3);
  }
}

}  // namespace
}  // namespace vistel
