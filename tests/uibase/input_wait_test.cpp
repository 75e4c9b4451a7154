/*
 * Checks how long a wait for input lasts: up to the next clock tick, or less when a key arrives
 * first. The machine's clock is simulated, so the tests can compare exact milliseconds.
 */
#include "uibase/input_wait.h"

#include "machine_fixture.h"
#include "uibase/constants.h"
#include "uibase/keyboard_source.h"

namespace rqm {
namespace {

using InputWaitTest = MachineFixture;

TEST_F(InputWaitTest, WaitsUntilTheNextTickAtMost) {
  struct Case {
    uint64_t ms;
    uint32_t wait;
  };
  // Ticks start at 0, 55, 110, 165, ... 549, 550, 605 ms (18.2 per second).
  const Case cases[] = {{0, 55}, {1, 54}, {54, 1}, {55, 55}, {549, 1}, {550, 55}, {604, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(msUntilNextTick(c.ms), c.wait) << "at " << c.ms << " ms";
    // Ticks are ms * 182 / 10000 rounded down: 54 ms gives 0 and 55 ms gives 1, so the wait at 54
    // is 1 ms.
    EXPECT_EQ((c.ms + c.wait) * 182 / 10000, c.ms * 182 / 10000 + 1) << "lands on the next tick";
  }

  pc::machine().clock().advance(30);
  waitForInput();
  EXPECT_EQ(pc::machine().clock().milliseconds(), 55u);
  EXPECT_EQ(pc::machine().clock().ticks(), 1u);
}

TEST_F(InputWaitTest, InputEndsTheWaitEarly) {
  EventQueue q(4);
  installKeyboard(&q, kKeyboardAscii);
  // The key is due at 20 ms, well before the tick at 55.
  host->injectKey(0x1E61, 0, 20);
  waitForInput();
  EXPECT_EQ(pc::machine().clock().milliseconds(), 20u);
  EXPECT_EQ(q.eventCount(), 1);
  removeKeyboard();
}

}  // namespace
}  // namespace rqm
