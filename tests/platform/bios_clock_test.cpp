/*
 * Tests a timer and a speaker on a back end whose time the test sets by hand, so exact tick counts
 * and durations can be checked without sleeping. The back end feeds the clock, and the clock
 * stamps the speaker's log, so the tests build them in that order. In virtual time only advance
 * and delay move the clock; in real time it follows the back end.
 */
#include "platform/bios_clock.h"

#include <gtest/gtest.h>

#include "platform/headless_backend.h"
#include "platform/heap.h"
#include "platform/pc_speaker.h"

namespace pc {
namespace {

// A back end whose monotonic clock the test moves.
class SteppedBackend : public HeadlessBackend {
 public:
  uint64_t monotonicMs() const override { return now; }
  void waitMs(uint32_t ms) override { now += ms; }
  void toneOn(uint32_t hz) override { lastTone = hz; }
  void toneOff() override { lastTone = 0; }
  // Starts away from zero, so a clock that showed the back end's raw time would fail the tests.
  uint64_t now = 5000;
  uint32_t lastTone = 0;
};

TEST(BiosClock, CountsEighteenPointTwoTicksASecond) {
  SteppedBackend backend;
  BiosClock clock(backend);
  clock.useVirtualTime(true);
  struct Case {
    uint64_t ms;
    uint32_t ticks;
  };
  // Ticks are ms * 18.2 / 1000 rounded down: 54 ms gives 0.98, so 0, and 55 ms gives 1.001, so 1.
  // An hour gives exactly 65520.
  const Case cases[] = {{0, 0}, {54, 0}, {55, 1}, {1000, 18}, {10000, 182}, {3600000, 65520}};
  uint64_t at = 0;
  for (const Case& c : cases) {
    // The table holds times since the start, while advance takes a step, hence the difference.
    clock.advance(c.ms - at);
    at = c.ms;
    EXPECT_EQ(clock.ticks(), c.ticks) << "after " << c.ms << " ms";
  }
}

TEST(BiosClock, RealTimeRunsFromTheStartAndSwitchingKeepsTheTime) {
  SteppedBackend backend;
  BiosClock clock(backend);
  clock.useVirtualTime(false);
  backend.now += 1000;
  EXPECT_EQ(clock.milliseconds(), 1000u);
  clock.delay(250);  // the real delay waits in the back end
  EXPECT_EQ(clock.milliseconds(), 1250u);

  clock.useVirtualTime(true);
  backend.now += 9999;
  EXPECT_EQ(clock.milliseconds(), 1250u) << "a virtual clock moves only when told";
  clock.delay(50);
  clock.advance(100);
  EXPECT_EQ(clock.milliseconds(), 1400u);
  // The 9999 ms that passed in the back end under virtual time must not be added on the way back.
  clock.useVirtualTime(false);
  EXPECT_EQ(clock.milliseconds(), 1400u);
}

TEST(PcSpeaker, LogsTonesAndTheSilencesBetween) {
  SteppedBackend backend;
  BiosClock clock(backend);
  clock.useVirtualTime(true);
  PcSpeaker speaker(backend, clock);
  clock.advance(500);  // quiet before the first tone is not logged
  speaker.on(440);
  EXPECT_EQ(backend.lastTone, 440u);
  clock.advance(100);
  speaker.on(880);  // a new frequency closes the old tone
  clock.advance(50);
  speaker.off();
  EXPECT_EQ(backend.lastTone, 0u);
  clock.advance(30);
  speaker.on(100);
  clock.advance(20);
  speaker.on(0);
  EXPECT_FALSE(speaker.isOn());

  struct Expected {
    uint32_t hz;
    uint64_t start, duration;
  };
  // A silence is logged as 0 Hz: off at 650 and on again at 680 gives {0, 650, 30}.
  const Expected expected[] = {{440, 500, 100}, {880, 600, 50}, {0, 650, 30}, {100, 680, 20}};
  ASSERT_EQ(speaker.log().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(speaker.log()[i].hz, expected[i].hz) << i;
    EXPECT_EQ(speaker.log()[i].startMs, expected[i].start) << i;
    EXPECT_EQ(speaker.log()[i].durationMs, expected[i].duration) << i;
  }
}

TEST(PcSpeaker, ItsLogIsNotTheProgramsHeap) {
  SteppedBackend backend;
  BiosClock clock(backend);
  clock.useVirtualTime(true);
  PcSpeaker speaker(backend, clock);
  const uint64_t before = heap::allocatedBytes();
  for (uint32_t hz = 100; hz < 1100; ++hz) {
    speaker.on(hz);
    clock.advance(1);
  }
  speaker.off();
  ASSERT_EQ(speaker.log().size(), 1000u);
  EXPECT_EQ(heap::allocatedBytes(), before) << "beeps would show as far-heap memory lost";
}

}  // namespace
}  // namespace pc
