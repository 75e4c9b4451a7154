/*
 * Tests the emulated machine as a whole on the headless back end: its start and stop, what it
 * presents and when, and how injected input meets the clock. The tests draw straight into the
 * screen memory, let service() or a wait move things along, and then read the frame and the count
 * of presents from the back end. The machine is shared by the whole process, so tests that depend
 * on a fresh state stop or reset it first.
 */
#include "platform/machine.h"

#include <gtest/gtest.h>

#include "platform/headless_backend.h"
#include "platform/heap.h"
#include "platform/platform_state.h"

namespace pc {
namespace {

// The reset makes sure that no machine from an earlier test is left. The call that aborts runs in
// a child process, so the test run itself goes on.
TEST(MachineDeathTest, UseBeforeAnyStartAborts) {
  platformState().reset();
  EXPECT_DEATH(machine(), "used before it was started");
}

TEST(Machine, AHeadlessStartIsInTextModeOnTheVirtualClock) {
  // Stops a machine left by an earlier test, so that what follows is seen right after a start.
  stopMachine();
  Machine& m = startHeadlessMachine();
  ASSERT_NE(headlessBackend(), nullptr);
  EXPECT_TRUE(m.clock().isVirtual());
  EXPECT_EQ(m.video().currentMode(), kModeText80x25);
  EXPECT_EQ(&machine(), &m);
  EXPECT_EQ(m.vectors().get(kVectorKeyboard), kBiosKeyboardHandler);
}

TEST(Machine, DisplayCombinationFollowsTheBackEnd) {
  Machine& m = startHeadlessMachine();
  DisplayCombination c = m.video().readDisplayCombination();
  EXPECT_EQ(c.status, kDisplayCombinationSupported);
  EXPECT_EQ(c.active, kDisplayNone);
  EXPECT_EQ(c.alternate, kDisplayNone);
  headlessBackend()->setHasDisplay(true);
  // Carries the changed answer of the back end over to the video. The combination in c is a copy,
  // so it has to be read again afterwards.
  m.applyDisplayCombination();
  c = m.video().readDisplayCombination();
  EXPECT_EQ(c.active, kDisplayVgaColor);
  EXPECT_EQ(c.alternate, kDisplayNone);
}

TEST(Machine, PresentsOnlyChangesAndOnlyGraphics) {
  Machine& m = startHeadlessMachine();
  HeadlessBackend& hb = *headlessBackend();
  m.service();
  // The first turn presents once even in text mode, with no frame visible. The later counts build
  // on this 1.
  EXPECT_EQ(hb.presentCount(), 1u);
  EXPECT_FALSE(hb.frameVisible());
  m.video().screen().row(0)[0] = 15;
  m.service();
  EXPECT_EQ(hb.presentCount(), 1u) << "text mode shows nothing of the display memory";

  m.video().setMode(kModeVga640x480);
  m.video().screen().row(5)[7] = 15;
  m.service();
  EXPECT_EQ(hb.presentCount(), 2u);
  EXPECT_TRUE(hb.frameVisible());
  // The frame is stored row by row, 640 pixels to a row, so row 5, column 7 is at 5 * 640 + 7 =
  // 3207.
  EXPECT_EQ(hb.frame()[5 * 640 + 7], (Rgb{255, 255, 255}));
  m.service();
  m.presentIfChanged();
  EXPECT_EQ(hb.presentCount(), 2u) << "nothing changed, nothing presented";

  // Colour 15 is shown through DAC entry 0x3F, so changing that entry must present again although
  // no pixel was touched. A DAC level of 63 comes out as 255.
  m.video().setDac(0x3F, DacEntry{0, 63, 0});
  m.service();
  EXPECT_EQ(hb.presentCount(), 3u);
  EXPECT_EQ(hb.frame()[5 * 640 + 7], (Rgb{0, 255, 0}));
  m.video().setMode(kModeText80x25);
  m.service();
  EXPECT_FALSE(hb.frameVisible());
  // Leaving graphics also clears the pixels the back end kept, not only the visible flag.
  EXPECT_EQ(hb.frame()[5 * 640 + 7], Rgb{});
}

// A wait blocks the program: what it drew before must show meanwhile (a
// button held pressed, a step of an animation), on either clock.
TEST(Machine, EveryWaitPresentsWhatWasDrawnBeforeIt) {
  for (bool virtualClock : {true, false}) {
    SCOPED_TRACE(virtualClock ? "virtual clock" : "real clock");
    Machine& m = startHeadlessMachine();
    m.clock().useVirtualTime(virtualClock);
    HeadlessBackend& hb = *headlessBackend();
    m.video().setMode(kModeVga640x480);
    m.service();
    // Taken after the first turn in graphics mode, so that only the present made by the wait is
    // counted below.
    const uint32_t presents = hb.presentCount();
    m.video().screen().row(100)[200] = 15;
    // There is no service() between the drawing and this wait, so the wait has to present by
    // itself.
    m.clock().delay(2);
    EXPECT_EQ(hb.presentCount(), presents + 1) << "the wait presented nothing";
    EXPECT_EQ(hb.frame()[100 * 640 + 200], (Rgb{255, 255, 255}));
  }
}

TEST(Machine, InjectedInputArrivesWhenTheClockGetsThere) {
  Machine& m = startHeadlessMachine();
  EXPECT_EQ(m.clock().milliseconds(), 0u) << "a headless machine's clock starts at 0";
  HeadlessBackend& hb = *headlessBackend();
  hb.injectKey(0x1C0D);
  hb.injectMove(100, 50, 1000);
  hb.injectKey(0x011B, 0, 500);  // behind a later input: keeps its place
  m.service();
  EXPECT_EQ(m.keyboard().readKey(), 0x1C0D);
  EXPECT_EQ(hb.pendingInput(), 2u);

  m.service(300);  // the virtual clock waits 300 ms, nothing is due yet
  EXPECT_EQ(m.clock().milliseconds(), 300u);
  EXPECT_EQ(hb.pendingInput(), 2u);
  // Of the 5000 ms allowed only 700 pass, from 300 to 1000. The key timed for 500 is overdue by
  // then and follows the move in the same turn.
  m.service(5000);  // waits only until the move is due
  EXPECT_EQ(m.clock().milliseconds(), 1000u);
  EXPECT_EQ(hb.pendingInput(), 0u);
  EXPECT_EQ(m.mouse().x(), 100);
  EXPECT_EQ(m.mouse().y(), 50);
  EXPECT_EQ(m.keyboard().readKey(), 0x011B);
}

TEST(Machine, MouseDriverIsInstalledUnlessRemoved) {
  Machine& m = startHeadlessMachine();
  EXPECT_TRUE(m.mouse().installed());
  EXPECT_FALSE(m.vectors().get(kVectorMouse).isNull());
  m.mouse().uninstall();
  EXPECT_TRUE(m.vectors().get(kVectorMouse).isNull());
  MouseRegisters regs;
  m.mouse().call(regs);
  EXPECT_EQ(regs.ax, 0) << "reset without a driver answers no mouse";
}

// The emulated hardware is not the program: starting, using and stopping a
// machine never shows in the program's far heap.
TEST(Machine, LivesOutsideTheProgramsMemory) {
  // With no machine alive, the count taken next is a base for both the start and the stop.
  stopMachine();
  const uint64_t before = heap::allocatedBytes();
  Machine& m = startHeadlessMachine();
  m.video().setMode(kModeVga640x480);
  m.video().screen().row(0)[0] = 9;
  m.service(0);
  EXPECT_EQ(heap::allocatedBytes(), before);
  stopMachine();
  EXPECT_EQ(heap::allocatedBytes(), before);
}

}  // namespace
}  // namespace pc
