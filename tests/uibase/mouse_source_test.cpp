/*
 * Drives the mouse source on a simulated machine and checks the events it posts, the queries it
 * answers and how it copes with a driver that is reset or absent. Tests queue input at the host
 * with a time, call deliverAll so it reaches the driver and from there the handler, then empty the
 * event queue with takeAll and inspect what was posted. Times are given in clock ticks and turned
 * into milliseconds by tickMs, while events carry the tick number again. Two tests go past the
 * host, one calling the driver and one the handler, to produce input the host does not deliver.
 */
#include "uibase/mouse_source.h"

#include "machine_fixture.h"
#include "platform/bios_keyboard.h"
#include "platform/mouse_driver.h"
#include "uibase/constants.h"

namespace rqm {
namespace {

// A machine with the mouse source set up on a queue; no display is opened, so
// no cursor shape is set and nothing is drawn.
class MouseSourceTest : public MachineFixture {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    // The source keeps posting to this queue until shutdownMouse, so the queue has to be a member
    // that outlives each test body.
    initMouse(&queue);
  }
  void TearDown() override {
    // Runs before the base teardown, while the machine still exists. It must tolerate a second
    // call, as one test has already shut the mouse down in its body.
    shutdownMouse();
    MachineFixture::TearDown();
  }
  // Presses and releases the left button, each at the start of the given tick.
  void leftClickAt(uint32_t downTick, uint32_t upTick) {
    host->injectButtons(pc::kMouseButtonLeft, tickMs(downTick));
    host->injectButtons(0, tickMs(upTick));
    deliverAll();
  }

  EventQueue queue{100};
};

TEST_F(MouseSourceTest, ButtonChangesBecomeEventsWithPositionTimeAndShift) {
  ASSERT_TRUE(mousePresent());
  pc::machine().keyboard().setShiftFlags(pc::kShiftCtrl);
  host->injectMove(100, 50, tickMs(23));
  host->injectButtons(pc::kMouseButtonRight, tickMs(24));
  // This move posts no event of its own, but the release one tick later must carry the new
  // position, 120, rather than that of the press.
  host->injectMove(120, 60, tickMs(25));
  host->injectButtons(0, tickMs(26));
  deliverAll();
  const std::vector<Event> got = takeAll(queue);
  ASSERT_EQ(got.size(), 2u) << "movement alone posts nothing";
  EXPECT_EQ(got[0].type, EvRightDown);
  EXPECT_EQ(got[0].x, 100);
  EXPECT_EQ(got[0].y, 50);
  EXPECT_EQ(got[0].time, 24u);
  EXPECT_EQ(got[0].shift, pc::kShiftCtrl);
  EXPECT_EQ(got[0].code, 0);
  EXPECT_EQ(got[1].type, EvRightUp);
  EXPECT_EQ(got[1].x, 120);
  EXPECT_EQ(got[1].time, 26u);
}

TEST_F(MouseSourceTest, DoubleClickWithinTheTicks) {
  struct Case {
    uint32_t gap;
    int32_t ticks;
    int16_t code;
  };
  // The gap runs from press to press and must be strictly below the limit: with limit 3, a gap of
  // 2 is a double click and 3 is not. The first two rows pin the default limit to 8 in the same
  // way.
  const Case cases[] = {{7, kDefaultDoubleClickTicks, 1},
                        {8, kDefaultDoubleClickTicks, 0},
                        {20, kDefaultDoubleClickTicks, 0},
                        {3, 3, 0},
                        {2, 3, 1}};
  uint32_t tick = 100;
  for (const Case& c : cases) {
    setDoubleClickTicks(c.ticks);
    leftClickAt(tick, tick + 1);
    leftClickAt(tick + c.gap, tick + c.gap + 1);
    const std::vector<Event> got = takeAll(queue);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].code, 0) << "first press, gap " << c.gap;
    EXPECT_EQ(got[2].type, EvLeftDown);
    EXPECT_EQ(got[2].code, c.code) << "second press " << c.gap << " ticks later, limit " << c.ticks;
    // Leaves at least 80 ticks after the longest gap, 20, so the first press of a round never
    // pairs with the last press of the round before.
    tick += 100;
  }
}

TEST_F(MouseSourceTest, ButtonStillDownForTheLastTakenPress) {
  struct Case {
    const char* what;
    uint32_t upTick;  // 0: no release
    bool stillDown;
  };
  // Ticks count from base, and the press is at tick 10. A release in that same tick cannot be told
  // apart by tick number, so the button still counts as down for the press; a release at tick 11
  // ends it.
  const Case cases[] = {
      {"held", 0, true},
      {"released a tick later", 11, false},
      {"released within the same tick", 10, true},
  };
  // Straight to the mouse driver: the host's input rules would hold a release
  // in its press's tick back for the next one.
  pc::BiosClock& clock = pc::machine().clock();
  auto driverButtonsAt = [&clock](uint16_t buttons, uint64_t ms) {
    // The clock moves by a difference, so ms must not lie before the present time or the unsigned
    // subtraction would wrap. The growing base ensures this.
    clock.advance(ms - clock.milliseconds());
    pc::machine().mouse().hostButtons(buttons);
  };
  uint32_t base = 0;
  for (const Case& c : cases) {
    driverButtonsAt(pc::kMouseButtonLeft, tickMs(base + 10) + 1);
    if (c.upTick != 0) driverButtonsAt(0, tickMs(base + c.upTick) + 2);
    Event e;
    ASSERT_EQ(queue.getEvent(e, true), EvLeftDown) << c.what;
    EXPECT_EQ(isButtonStillDown(), c.stillDown) << c.what;
    if (c.upTick != 0) {
      queue.getEvent(e, true);
      EXPECT_FALSE(isButtonStillDown()) << c.what << ": the last taken is the release";
    } else {
      // Lets the button go so that the next round's press is a change again, and drops the release
      // event this posts.
      pc::machine().mouse().hostButtons(0);
      queue.flushEvents();
    }
    base += 100;
  }
}

TEST_F(MouseSourceTest, PressAndReleaseInOneHandlerCallPostOnlyThePress) {
  // The host always reports one change at a time, so the driver's call is made here.
  mouseHandler(pc::kMouseLeftDown | pc::kMouseLeftUp, 30, 40);
  mouseHandler(pc::kMouseRightDown | pc::kMouseRightUp | pc::kMouseMoved, 31, 41);
  const std::vector<Event> got = takeAll(queue);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].type, EvLeftDown);
  EXPECT_EQ(got[0].x, 30);
  EXPECT_EQ(got[1].type, EvRightDown);
  EXPECT_EQ(got[1].y, 41);
}

TEST_F(MouseSourceTest, PositionRangeAndButtonQueries) {
  setMousePos(vistel::Point{200, 100});
  vistel::Point p;
  getMousePos(p);
  EXPECT_EQ(p, (vistel::Point{200, 100}));

  setMouseRange(vistel::Rect{10, 20, 110, 70});
  host->injectMove(500, 400);
  // The move to (500, 400) is clamped to the range, giving 110 - 1 = 109 and 70 - 1 = 69.
  host->injectButtons(pc::kMouseButtonRight);
  deliverAll();
  getMousePos(p);
  EXPECT_EQ(p, (vistel::Point{109, 69})) << "the range ends one short of x2 and y2";
  EXPECT_TRUE(buttonsDown(kButtonRight));
  EXPECT_FALSE(buttonsDown(kButtonLeft));
  // A mask of several buttons asks whether at least one is down, not whether all are.
  EXPECT_TRUE(buttonsDown(kButtonLeft | kButtonRight));
}

TEST_F(MouseSourceTest, DriverStateSurvivesAProgramThatResetsTheMouse) {
  setMouseRange(vistel::Rect{0, 0, 300, 200});
  saveMouseDriverState();
  // What another program does: its own reset drops our handler and range.
  pc::MouseRegisters regs;
  regs.ax = pc::kMouseReset;
  pc::machine().mouse().call(regs);
  host->injectButtons(pc::kMouseButtonLeft);
  // The release leaves the button up, so that the press after the restore is seen as a new change.
  host->injectButtons(0);
  deliverAll();
  EXPECT_EQ(queue.eventCount(), 0);

  restoreMouseDriverState();
  host->injectMove(600, 400);
  host->injectButtons(pc::kMouseButtonLeft);
  deliverAll();
  const std::vector<Event> got = takeAll(queue);
  ASSERT_EQ(got.size(), 1u) << "the handler is back";
  EXPECT_EQ(got[0].x, 299) << "and so is the range";
  EXPECT_EQ(got[0].y, 199);
}

TEST_F(MouseSourceTest, ShutdownRemovesTheHandler) {
  shutdownMouse();
  EXPECT_FALSE(mousePresent());
  host->injectButtons(pc::kMouseButtonLeft);
  deliverAll();
  EXPECT_EQ(queue.eventCount(), 0);
}

// Uses the plain fixture because MouseSourceTest would call initMouse while the driver is still
// installed.
TEST_F(MachineFixture, WithoutADriverEveryMouseQueryAnswersZero) {
  pc::machine().mouse().uninstall();
  EventQueue queue(10);
  initMouse(&queue);
  EXPECT_FALSE(mousePresent());
  setMousePos(vistel::Point{50, 60});
  // Starts non-zero to show that getMousePos writes zeros rather than leaving the point alone.
  vistel::Point p{1, 1};
  getMousePos(p);
  EXPECT_EQ(p, (vistel::Point{0, 0}));
  EXPECT_FALSE(buttonsDown(kButtonLeft | kButtonRight));
  EXPECT_FALSE(isButtonStillDown());
  hideCursor();
  showCursor();
  // One show more than there were hides: the count must stay at 0.
  showCursor();
  EXPECT_EQ(cursorHideCount(), 0);
  EXPECT_EQ(cursorRect(), vistel::Rect{});
  saveMouseDriverState();
  restoreMouseDriverState();
  shutdownMouse();
  EXPECT_EQ(queue.eventCount(), 0);
}

}  // namespace
}  // namespace rqm
