/*
 * Checks the setters and getters of the drawing state: position, colours, pattern, raster op, font
 * and clip. They work on the one shared driver.draw, which the drawing primitives read, so some
 * tests also draw and look at the pixels. resetState returns the state to its defaults, and
 * DrawStateSaver restores it at the end of a scope, except for the clip.
 */
#include "graphics/draw_state.h"

#include <gtest/gtest.h>

#include "graphics/driver_state.h"
#include "graphics/primitives.h"
#include "testlib/screen_fixture.h"

namespace vistel {
namespace {

using DrawStateTest = testlib::ScreenFixture;

TEST_F(DrawStateTest, ColoursAreMaskedToTheDevice) {
  struct Case {
    Color given;
    Color stored;
  };
  // The 16-colour device keeps the low four bits: 31 becomes 15, 16 becomes 0, and -1, with all
  // bits set, becomes 15.
  for (const Case& c : {Case{31, 15}, Case{16, 0}, Case{7, 7}, Case{-1, 15}}) {
    setColor(c.given);
    EXPECT_EQ(getColor(), c.stored) << "setColor(" << c.given << ")";
    setBackground(c.given);
    EXPECT_EQ(getBackground(), c.stored) << "setBackground(" << c.given << ")";
  }
  setColor(31);
  putPixel(3, 3);
  EXPECT_EQ(at(3, 3), 15);
}

TEST_F(DrawStateTest, SetClipCutsToTheScreenOnly) {
  struct Case {
    Rect requested;
    Rect clip;
  };
  const Case cases[] = {
      {makeRect(-20, -5, 1000, 900), makeRect(0, 0, 640, 480)},
      {makeRect(10, 20, 30, 40), makeRect(10, 20, 30, 40)},
      {makeRect(600, 470, 700, 500), makeRect(600, 470, 640, 480)},
      // Not normalised: an inverted request stays inverted, and so empty.
      {makeRect(50, 50, 10, 10), makeRect(50, 50, 10, 10)},
  };
  for (const Case& c : cases) {
    setClip(c.requested);
    Rect got;
    getClip(got);
    EXPECT_EQ(got, c.clip) << "setClip(" << c.requested.x1 << ", " << c.requested.y1 << ", "
                           << c.requested.x2 << ", " << c.requested.y2 << ")";
  }
  resetClip();
  Rect got;
  getClip(got);
  EXPECT_EQ(got, makeRect(0, 0, 640, 480));
}

TEST_F(DrawStateTest, EmptyClipDrawsNothingUntilSetAgain) {
  // One clip is inverted and the other has zero width. The screen is not cleared between the
  // rounds, so a stray pixel from either would fail the check.
  for (const Rect& empty : {makeRect(50, 50, 10, 10), makeRect(100, 100, 100, 200)}) {
    setClip(empty);
    drawWithEveryPrimitive();
    expectOnly(std::vector<Point>{}, 15, "empty clip");
  }
  setClip(makeRect(0, 0, 640, 480));
  putPixel(60, 60);
  EXPECT_EQ(at(60, 60), 15);
}

TEST_F(DrawStateTest, PatternSolidityAndReset) {
  setPattern(GreyPattern.data());
  EXPECT_FALSE(driver.draw.patternIsSolid);
  uint8_t got[8];
  getPattern(got);
  EXPECT_EQ(Pattern(std::to_array(got)), GreyPattern);
  // Solidity follows from the pattern's bytes: passing the solid bytes to setPattern sets the same
  // flag as calling solidPattern.
  setPattern(SolidPattern.data());
  EXPECT_TRUE(driver.draw.patternIsSolid);
  setPattern(GreyPattern.data());
  solidPattern();
  EXPECT_TRUE(driver.draw.patternIsSolid);
  EXPECT_EQ(driver.draw.pattern, SolidPattern);

  moveTo(5, 6);
  setRasterOp(RopXor);
  setColor(3);
  setBackground(9);
  setPattern(GreyPattern.data());
  resetState();
  EXPECT_EQ(getPos(), (Point{0, 0}));
  EXPECT_EQ(getRasterOp(), RopCopy);
  EXPECT_EQ(getColor(), 15);
  EXPECT_EQ(getBackground(), 0);
  EXPECT_TRUE(driver.draw.patternIsSolid);
}

TEST_F(DrawStateTest, SaverRestoresEverythingButTheClip) {
  // Just a distinct address to compare. No text is drawn while it is set, so it is not used as a
  // real font.
  const Font* font = reinterpret_cast<const Font*>(this);
  moveTo(11, 12);
  setRasterOp(RopOr);
  setColor(5);
  setBackground(6);
  setPattern(GreyPattern.data());
  setFont(font);
  const Rect innerClip = makeRect(1, 2, 3, 4);
  {
    DrawStateSaver saver;
    moveTo(1, 1);
    // Moves relative to the current position: (1, 1) plus (2, 3) gives (3, 4).
    moveRel(2, 3);
    EXPECT_EQ(getPos(), (Point{3, 4}));
    setRasterOp(RopXor);
    setColor(1);
    setBackground(2);
    solidPattern();
    setFont(nullptr);
    // Set while the saver is alive and expected to survive it. Code that needs the old clip back
    // must use a ClipSaver as well.
    setClip(innerClip);
  }
  EXPECT_EQ(getPos(), (Point{11, 12}));
  EXPECT_EQ(getRasterOp(), RopOr);
  EXPECT_EQ(getColor(), 5);
  EXPECT_EQ(getBackground(), 6);
  EXPECT_EQ(driver.draw.pattern, GreyPattern);
  EXPECT_FALSE(driver.draw.patternIsSolid);
  EXPECT_EQ(getFont(), font);
  Rect clip;
  getClip(clip);
  EXPECT_EQ(clip, innerClip);
}

}  // namespace
}  // namespace vistel
