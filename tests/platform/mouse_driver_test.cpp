/*
 * Tests the mouse driver from both its sides: the host, which reports moves and buttons, and the
 * program, which calls it with a function number in ax and reads the answer from the registers.
 * The fixture installs the driver on its own vector table and clock, without a whole machine. What
 * the driver tells a program's handler is recorded in order, so that a test can compare the exact
 * sequence of calls.
 */
#include "platform/mouse_driver.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/bios_clock.h"
#include "platform/headless_backend.h"
#include "platform/vector_table.h"

namespace pc {
namespace {

// One call of the handler as the driver made it. The comparison lets a whole recorded sequence be
// checked against an expected one.
struct Call {
  uint16_t conditions;
  int16_t x, y;
  friend bool operator==(const Call&, const Call&) = default;
};

class MouseDriverTest : public testing::Test {
 protected:
  MouseDriverTest() : clock(backend), mouse(vectors, clock) { mouse.install(); }

  // Makes one driver call and hands back the registers as the driver left them.
  MouseRegisters call(uint16_t ax, uint16_t cx = 0, uint16_t dx = 0) {
    MouseRegisters regs;
    regs.ax = ax;
    regs.cx = cx;
    regs.dx = dx;
    mouse.call(regs);
    return regs;
  }
  // Registers the recording handler for the conditions in mask. The driver gets the address of the
  // fixture's member, which outlives the local registers.
  void setHandler(uint16_t mask) {
    MouseRegisters regs;
    regs.ax = kMouseSetHandler;
    regs.cx = mask;
    regs.handler = &handler;
    mouse.call(regs);
  }

  // The order matters: members are built from top to bottom, so the back end and the table exist
  // before the clock and the driver that use them, and are destroyed after them.
  HeadlessBackend backend;
  VectorTable vectors;
  BiosClock clock;
  MouseDriver mouse;
  std::vector<Call> calls;
  MouseEventHandler handler = [this](uint16_t c, int16_t x, int16_t y) {
    calls.push_back({c, x, y});
  };
};

TEST_F(MouseDriverTest, ResetAnswersPresentAndCentresThePointer) {
  EXPECT_EQ(vectors.get(kVectorMouse), kMouseDriverEntry);
  // Moves the pointer away first, so that the centre read below can only come from the reset.
  mouse.hostMove(10, 10);
  const MouseRegisters r = call(kMouseReset);
  EXPECT_EQ(r.ax, kMousePresent);
  EXPECT_EQ(r.bx, kMouseButtonCount);
  const MouseRegisters s = call(kMouseGetState);
  EXPECT_EQ(s.cx, 320);
  EXPECT_EQ(s.dx, 240);
  EXPECT_EQ(call(kMouseSoftwareReset).ax, kMousePresent);
}

TEST_F(MouseDriverTest, PositionIsClampedToTheRanges) {
  // The driver has to put the two ends in order: the cases below expect x to stay within 100 to
  // 600.
  call(kMouseHorizontalRange, 600, 100);  // given the wrong way round
  call(kMouseVerticalRange, 50, 400);
  struct Case {
    int16_t x, y;
    int16_t expectX, expectY;
  };
  const Case cases[] = {
      {0, 0, 100, 50}, {700, 479, 600, 400}, {-5, 200, 100, 200}, {300, 300, 300, 300}};
  for (const Case& c : cases) {
    mouse.hostMove(c.x, c.y);
    EXPECT_EQ(mouse.x(), c.expectX) << c.x << "," << c.y;
    EXPECT_EQ(mouse.y(), c.expectY) << c.x << "," << c.y;
  }
  // A position set by the program is clamped like a host move: 5 becomes 100 and 1000 becomes 400.
  call(kMouseSetPosition, 5, 1000);
  const MouseRegisters s = call(kMouseGetState);
  EXPECT_EQ(s.cx, 100);
  EXPECT_EQ(s.dx, 400);
}

TEST_F(MouseDriverTest, HandlerGetsOnlyTheConditionsOfItsMask) {
  setHandler(kMouseLeftDown | kMouseLeftUp | kMouseRightDown);
  mouse.hostMove(100, 100);  // movement is not in the mask
  mouse.hostButtons(kMouseButtonLeft);
  // One host event gives one call, with both button conditions joined and the new position. The
  // movement in it is left out because the mask does not ask for it.
  mouse.hostEvent(110, 120, kMouseButtonRight);  // left up and right down together
  mouse.hostButtons(0);                          // right up: not in the mask
  const std::vector<Call> expected = {{kMouseLeftDown, 100, 100},
                                      {kMouseLeftUp | kMouseRightDown, 110, 120}};
  EXPECT_EQ(calls, expected);
  // The driver's own state follows the right button up, although the handler was not told.
  EXPECT_EQ(call(kMouseGetState).bx, 0);

  calls.clear();
  setHandler(kMouseMoved);
  mouse.hostMove(110, 120);  // no change, no call
  mouse.hostMove(111, 120);
  EXPECT_EQ(calls, (std::vector<Call>{{kMouseMoved, 111, 120}}));
  call(kMouseReset);
  mouse.hostMove(200, 200);
  EXPECT_EQ(calls.size(), 1u) << "reset removes the handler";
}

TEST_F(MouseDriverTest, StateSaveAndRestore) {
  setHandler(kMouseMoved);
  call(kMouseHorizontalRange, 0, 300);
  call(kMouseMickeyRatio, 8, 8);
  mouse.hostMove(250, 60);
  std::vector<uint8_t> state;
  // The size is asked for first, as a program would to reserve its buffer, and the save must fill
  // exactly that many bytes.
  MouseRegisters size = call(kMouseStateSize);
  EXPECT_GT(size.bx, 0);
  MouseRegisters save;
  save.ax = kMouseSaveState;
  save.stateBuffer = &state;
  mouse.call(save);
  EXPECT_EQ(state.size(), size.bx);

  call(kMouseReset);  // what a program run may do to the driver
  mouse.hostMove(500, 400);
  // Cleared before the restore, so the single call expected below also shows that putting the
  // pointer back to (250, 60) does not call the handler.
  calls.clear();
  MouseRegisters restore;
  restore.ax = kMouseRestoreState;
  restore.stateBuffer = &state;
  mouse.call(restore);
  EXPECT_EQ(mouse.x(), 250);
  EXPECT_EQ(mouse.y(), 60);
  // The restored range of 0 to 300 cuts 400 down to 300, and the handler is given the clamped
  // position.
  mouse.hostMove(400, 70);
  EXPECT_EQ(calls, (std::vector<Call>{{kMouseMoved, 300, 70}})) << "handler and range are back";

  std::vector<uint8_t> junk(3, 0xFF);
  restore.stateBuffer = &junk;
  mouse.call(restore);  // too short: ignored
  EXPECT_EQ(mouse.x(), 300);
}

TEST_F(MouseDriverTest, WithoutTheDriverNothingAnswers) {
  // The handler is set before the driver is removed, so an empty record shows that removal
  // silences it.
  setHandler(kMouseMoved);
  mouse.uninstall();
  EXPECT_FALSE(mouse.installed());
  EXPECT_EQ(call(kMouseReset).ax, 0);
  mouse.hostMove(1, 1);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace pc
