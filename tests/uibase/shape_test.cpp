/*
 * Checks shape drawing pixel by pixel on a test screen, and with it which parts of the shared
 * drawing state each helper leaves changed. The helpers differ here: xorOutline keeps only the
 * foreground and resets the rest, while invertShape and fillShapeWith hand back the raster op they
 * found. Tests therefore set unusual state first, draw, and then compare both pixels and state.
 * The last test covers unionRect, which is plain arithmetic and needs no screen.
 */
#include "uibase/shape.h"
#include "graphics/driver_state.h"

#include <vector>

#include "graphics/palette.h"
#include "graphics/primitives.h"
#include "testlib/screen_fixture.h"

namespace rqm {
namespace {

using ShapeTest = testlib::ScreenFixture;

// Neither solid nor equal to the grey pattern, so a failed restore shows.
const vistel::Pattern kStripes{0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0};

TEST_F(ShapeTest, XorOutlineChangesEveryOtherOutlinePixelAndUndoesItself) {
  vistel::setColor(9);
  vistel::setRasterOp(vistel::RopOr);
  vistel::setBackground(4);
  vistel::moveTo(50, 60);
  const RectShape r(vistel::Rect{0, 0, 4, 4});
  xorOutline(r);
  // Walking the 12 outline pixels clockwise from (0, 0) and taking every second one gives these
  // six, the ones where x + y is even.
  const std::vector<vistel::Point> changed{{0, 0}, {2, 0}, {1, 3}, {3, 3}, {0, 2}, {3, 1}};
  expectOnly(changed, static_cast<uint8_t>(vistel::driver.colors.white),
             "xorOutline of (0, 0, 4, 4)");
  EXPECT_EQ(vistel::getColor(), 9) << "the foreground is kept";
  // From here on the values are defaults, not the ones set above: a caller that needs its raster
  // op, background, position or pattern must set them again after xorOutline.
  EXPECT_EQ(vistel::getRasterOp(), vistel::RopCopy);
  EXPECT_EQ(vistel::getBackground(), 0);
  EXPECT_EQ(vistel::getPos(), (vistel::Point{0, 0}));
  EXPECT_TRUE(vistel::driver.draw.patternIsSolid);

  xorOutline(r);
  expectOnly(std::vector<vistel::Point>{}, 0, "the second xorOutline");
}

TEST_F(ShapeTest, InvertTwiceRestoresTheScreenAndTheRasterOp) {
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      row(y)[x] = static_cast<uint8_t>((x + y) % 16);
  const std::vector<uint8_t> before = snapshot();
  vistel::setRasterOp(vistel::RopAnd);
  vistel::setColor(3);
  for (const vistel::Rect& area : {vistel::Rect{5, 5, 30, 20}, vistel::Rect{0, 0, 40, 40}}) {
    const RectShape rect(area);
    const EllipseShape ellipse(area);
    // The casts give both pointers one type, without which the braced list has no element type to
    // deduce.
    for (const Shape* s : {static_cast<const Shape*>(&rect), static_cast<const Shape*>(&ellipse)}) {
      invertShape(*s);
      // The probe point lies inside the ellipse as well as the rectangle. For the first area it is
      // (17, 12), which held 29 % 16 = 13 before the inversion.
      EXPECT_EQ(at(area.x1 + 12, area.y1 + 7),
                ((area.x1 + 12 + area.y1 + 7) % 16) ^ vistel::driver.colors.white)
          << "inside is XORed with white";
      EXPECT_EQ(vistel::getRasterOp(), vistel::RopAnd);
      EXPECT_EQ(vistel::getColor(), 3);
      invertShape(*s);
      EXPECT_EQ(snapshot(), before);
    }
  }
}

TEST_F(ShapeTest, FillShapeWithRestoresPatternAndColourButKeepsTheRasterOp) {
  vistel::setPattern(kStripes.data());
  vistel::setColor(7);
  vistel::setRasterOp(vistel::RopXor);
  const RectShape r(vistel::Rect{0, 0, 8, 2});
  // The screen is still 0 here, so XOR with colour 5 leaves 5 where the pattern has a bit and 0
  // elsewhere.
  fillShapeWith(r, vistel::GreyPattern.data(), 5);
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(at(x, 0), x % 2 == 0 ? 5 : 0) << "grey pattern, XOR kept, x " << x;
    EXPECT_EQ(at(x, 1), x % 2 == 1 ? 5 : 0) << "second row, x " << x;
  }
  uint8_t pattern[8];
  vistel::getPattern(pattern);
  EXPECT_EQ(std::vector<uint8_t>(pattern, pattern + 8),
            std::vector<uint8_t>(kStripes.begin(), kStripes.end()));
  // The solid flag has to come back along with the eight pattern bytes; the second half checks the
  // opposite case.
  EXPECT_FALSE(vistel::driver.draw.patternIsSolid);
  EXPECT_EQ(vistel::getColor(), 7);
  EXPECT_EQ(vistel::getRasterOp(), vistel::RopXor);

  // Starting solid, the pattern is solid again afterwards.
  vistel::resetState();
  fillShapeWith(r, vistel::GreyPattern.data(), 5);
  EXPECT_TRUE(vistel::driver.draw.patternIsSolid);
}

TEST_F(ShapeTest, FillAndEraseUseTheGivenColourAndTheBackground) {
  const EllipseShape e(vistel::Rect{10, 10, 30, 24});
  fillShape(e, 6);
  EXPECT_EQ(at(20, 17), 6) << "the ellipse's centre";
  EXPECT_EQ(at(10, 10), 0) << "the corner lies outside the ellipse";
  vistel::setBackground(2);
  eraseShape(e);
  EXPECT_EQ(at(20, 17), 2);
  EXPECT_EQ(vistel::getColor(), 15) << "foreground untouched";

  // Covers x 40 to 43 and y 40 to 42, as x2 and y2 are exclusive, so (41, 41) is an interior
  // pixel.
  const RectShape r(vistel::Rect{40, 40, 44, 43});
  vistel::setColor(12);
  r.outline();
  EXPECT_EQ(at(40, 40), 12);
  EXPECT_EQ(at(41, 41), 0) << "outline only";
}

TEST(UnionRect, GrowsToEncloseTheSecond) {
  struct Case {
    vistel::Rect a, b, out, want;
  };
  // An empty b is tested first and leaves out alone; then an empty out takes b; otherwise out
  // becomes the box around a and b, whatever it held. In the second row that is min(0, -3), min(0,
  // 2), max(10, 4), max(10, 30).
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 20, 8}, {0, 0, 10, 10}, {0, 0, 20, 10}},
      {{0, 0, 10, 10}, {-3, 2, 4, 30}, {1, 1, 2, 2}, {-3, 0, 10, 30}},
      // An empty b changes nothing, even an empty out.
      {{0, 0, 10, 10}, {5, 5, 5, 9}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {{0, 0, 10, 10}, {0, 0, 0, 0}, {1, 2, 3, 4}, {1, 2, 3, 4}},
      // An empty out becomes b, whatever a is.
      {{0, 0, 100, 100}, {5, 6, 7, 8}, {0, 0, 0, 0}, {5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    vistel::Rect out = c.out;
    unionRect(c.a, c.b, out);
    EXPECT_EQ(out, c.want) << "b (" << c.b.x1 << "," << c.b.y1 << "," << c.b.x2 << "," << c.b.y2
                           << ")";
  }
  // Growing a rectangle in place passes it as both a and out, so writing out must not disturb
  // values of a still to be read.
  vistel::Rect grown{0, 0, 10, 10};
  unionRect(grown, vistel::Rect{8, -2, 12, 3}, grown);
  EXPECT_EQ(grown, (vistel::Rect{0, -2, 12, 10})) << "a and out the same Rect";
}

}  // namespace
}  // namespace rqm
