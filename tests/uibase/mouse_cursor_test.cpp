/*
 * Draws the mouse cursor on an open 640 x 480 display and compares pixels with a copy of the
 * screen taken before the cursor was shown. The cursor saves what lies under it and puts that back
 * when it moves or hides, so a bare screen must return exactly. Visibility follows a hide count
 * that is 0 when shown and negative when hidden. Mouse movement arrives through injected input or
 * a direct mouseHandler() call, and button presses end up in the fixture's queue.
 */
#include <vector>

#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "graphics/graphics_port.h"
#include "graphics/primitives.h"
#include "graphics/video_device.h"
#include "machine_fixture.h"
#include "uibase/constants.h"
#include "uibase/mouse_source.h"

namespace rqm {
namespace {

// The StdArrow glyphs as the cursor shows them: 'O' outline, 'I' inside.
const char* const kArrow[16] = {
    "OO.........", "OIO........", "OIIO.......", "OIIIO......", "OIIIIO.....", "OIIIIIO....",
    "OIIIIIIO...", "OIIIIIIIO..", "OIIIIIIIIO.", "OIIIIIOOOOO", "OIIOIIO....", "OIO.OIIO...",
    "OO..OIIO...", ".....OIIO..", ".....OIIO..", "......OOO..",
};

// Differs from both cursor colours, so a cursor pixel cannot pass for background.
constexpr vistel::Color kScreenColour = 5;
constexpr vistel::Color kOutline = 15;  // white and black without a colour scheme
constexpr vistel::Color kInside = 0;

// The display open in 640 x 480, a screen of colour 5 with a few marks, and the
// StdArrow cursor set up as the window system does; hidden until shown.
class MouseCursorTest : public MachineFixture {
 protected:
  // The port must be open before the cursor shape is set and the screen drawn. The diagonal line
  // makes the background uneven, so a saved area put back at the wrong place shows up.
  void SetUp() override {
    MachineFixture::SetUp();
    ASSERT_EQ(vistel::openPort(port, vistel::kDeviceVga640x480), 0);
    vistel::setColor(kScreenColour);
    vistel::fillRect(vistel::driver.draw.screenRect);
    vistel::setColor(9);
    vistel::drawLine(0, 0, 639, 479);
    vistel::setColor(15);
    initMouse(&queue);
    setCursorShape(vistel::stdArrowFont(), 0, 0);
  }
  // The mouse goes first, while the screen it may still draw on is open.
  void TearDown() override {
    shutdownMouse();
    vistel::closePort(port);
    MachineFixture::TearDown();
  }

  // Returns a copy, one byte per pixel in rows of 640, which later drawing does not change.
  std::vector<uint8_t> screen() const {
    return std::vector<uint8_t>(vistel::driver.draw.pixels, vistel::driver.draw.pixels + 640 * 480);
  }
  uint8_t at(int x, int y) const { return vistel::driver.draw.pixels[y * 640 + x]; }
  // Dots in the glyph are transparent and must show the pixel from under, a copy of the screen
  // without the cursor. Cells beyond the right or bottom edge are skipped. A failed ASSERT leaves
  // only this helper, not the calling test.
  void expectArrowAt(int ox, int oy, const std::vector<uint8_t>& under) {
    for (int r = 0; r < 16; ++r) {
      for (int c = 0; c < 11; ++c) {
        const int x = ox + c, y = oy + r;
        if (x >= 640 || y >= 480) continue;
        const char k = kArrow[r][c];
        const int want = k == 'O' ? kOutline : k == 'I' ? kInside : under[y * 640 + x];
        ASSERT_EQ(at(x, y), want) << "cursor at (" << ox << ", " << oy << "), glyph row " << r
                                  << " column " << c;
      }
    }
  }

  vistel::GraphicsPort port;
  EventQueue queue{100};
};

TEST_F(MouseCursorTest, ShownCursorIsTheArrowAndHidingPutsTheScreenBack) {
  const std::vector<uint8_t> bare = screen();
  setMousePos(vistel::Point{100, 50});
  EXPECT_EQ(screen(), bare) << "hidden at start";
  showCursor();
  EXPECT_EQ(cursorHideCount(), 0);
  // The rectangle is 16 x 16 although the arrow drawn in it is 11 columns wide.
  EXPECT_EQ(cursorRect(), (vistel::Rect{100, 50, 116, 66}));
  expectArrowAt(100, 50, bare);
  hideCursor();
  EXPECT_EQ(screen(), bare);
}

TEST_F(MouseCursorTest, HideAndShowNest) {
  const std::vector<uint8_t> bare = screen();
  showCursor();
  const std::vector<uint8_t> shown = screen();
  hideCursor();
  hideCursor();
  // From 0 two hides lead to -2. The first show reaches -1, still hidden, and the second reaches 0
  // and draws.
  EXPECT_EQ(cursorHideCount(), -2);
  showCursor();
  EXPECT_EQ(screen(), bare) << "one show is not enough after two hides";
  showCursor();
  EXPECT_EQ(screen(), shown);
  showCursor();
  EXPECT_EQ(cursorHideCount(), 0) << "a show while shown does nothing";
  hideCursor();
  EXPECT_EQ(screen(), bare) << "so one hide hides it again";
}

TEST_F(MouseCursorTest, MovingRedrawsOnlyWhileShownAndKeepsTheDrawingState) {
  const std::vector<uint8_t> bare = screen();
  showCursor();
  // The new cursor place lies outside this small clip, so the arrow appears there only if the
  // handler sets the clip aside while drawing. Colour, raster op and pen position are set to
  // unusual values to catch a handler that leaks its own.
  vistel::setClip(vistel::Rect{0, 0, 20, 20});
  vistel::setColor(3);
  vistel::setRasterOp(vistel::RopXor);
  vistel::moveTo(7, 8);
  host->injectMove(300, 200);
  deliverAll();
  expectArrowAt(300, 200, bare);
  EXPECT_EQ(at(320, 240), bare[240 * 640 + 320]) << "the old place is restored";
  vistel::Rect clip;
  vistel::getClip(clip);
  EXPECT_EQ(clip, (vistel::Rect{0, 0, 20, 20})) << "the handler puts the clip back";
  EXPECT_EQ(vistel::getColor(), 3);
  EXPECT_EQ(vistel::getRasterOp(), vistel::RopXor);
  EXPECT_EQ(vistel::getPos(), (vistel::Point{7, 8}));

  hideCursor();
  EXPECT_EQ(screen(), bare);
  // Unlike a move, hideCursor() does not bring back the caller's clip; code that needs one must
  // set it again after hiding.
  vistel::getClip(clip);
  EXPECT_EQ(clip, vistel::driver.draw.screenRect) << "hiding leaves the clip at the whole screen";
  EXPECT_EQ(vistel::getColor(), 3);
  host->injectMove(10, 10);
  deliverAll();
  EXPECT_EQ(screen(), bare) << "no drawing while hidden";
  // The position was tracked while hidden, so the arrow appears at the last move and not where it
  // was hidden.
  showCursor();
  expectArrowAt(10, 10, bare);
}

TEST_F(MouseCursorTest, CursorAtTheScreenEdgeIsCutAndRestored) {
  const std::vector<uint8_t> bare = screen();
  setMousePos(vistel::Point{635, 475});
  showCursor();
  // 635 + 16 and 475 + 16 pass the edges, so the rectangle is cut to 640 and 480, leaving 5 x 5
  // pixels.
  EXPECT_EQ(cursorRect(), (vistel::Rect{635, 475, 640, 480}));
  expectArrowAt(635, 475, bare);
  host->injectMove(0, 0);
  deliverAll();
  expectArrowAt(0, 0, bare);
  hideCursor();
  EXPECT_EQ(screen(), bare);
}

TEST_F(MouseCursorTest, MovementAndPressInOneCallMoveTheCursorBeforePosting) {
  const std::vector<uint8_t> bare = screen();
  showCursor();
  // Both flags come in a single call. The arrow must already stand at the new place, and the
  // posted press must carry that same position.
  mouseHandler(pc::kMouseMoved | pc::kMouseLeftDown, 200, 150);
  expectArrowAt(200, 150, bare);
  Event e;
  ASSERT_EQ(queue.getEvent(e, true), EvLeftDown);
  EXPECT_EQ(e.x, 200);
  EXPECT_EQ(e.y, 150);
}

TEST_F(MouseCursorTest, ColoursComeFromTheTableAndTheHotSpotShiftsTheArrow) {
  const std::vector<uint8_t> bare = screen();
  // Entry 2 colours the inside and entry 3 the outline.
  int16_t table[4] = {0, 0, 14, 1};  // inside yellow, outline blue
  setCursorColorTable(table);
  setCursorShape(vistel::stdArrowFont(), 3, 2);
  setMousePos(vistel::Point{50, 60});
  showCursor();
  // The hot spot is subtracted from the mouse position: 50 - 3 = 47 and 60 - 2 = 58. Glyph row 0
  // starts "OO" and row 1 "OIO", so (48, 59) is the first inside pixel.
  EXPECT_EQ(cursorRect(), (vistel::Rect{47, 58, 63, 74}));
  EXPECT_EQ(at(47, 58), 1);
  EXPECT_EQ(at(48, 58), 1);
  EXPECT_EQ(at(48, 59), 14);
  EXPECT_EQ(at(49, 59), 1);
  hideCursor();
  // The table is a local array, so the cursor is set back to its default colours before the array
  // goes out of scope.
  setCursorColorTable(nullptr);
  EXPECT_EQ(screen(), bare);
}

TEST_F(MouseCursorTest, SavingTheDriverStateHidesTheCursorAndRestoringShowsIt) {
  const std::vector<uint8_t> bare = screen();
  showCursor();
  const std::vector<uint8_t> shown = screen();
  saveMouseDriverState();
  EXPECT_EQ(screen(), bare);
  saveMouseDriverState();  // already saved: nothing more is hidden
  EXPECT_EQ(cursorHideCount(), -1);
  // One restore undoes both saves. Had the second save hidden again, the count would be -2 and
  // this would leave the cursor hidden.
  restoreMouseDriverState();
  EXPECT_EQ(screen(), shown);
  EXPECT_EQ(cursorHideCount(), 0);
}

}  // namespace
}  // namespace rqm
