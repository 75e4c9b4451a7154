/*
 * Drives the queue of host events by hand: a test moves the machine's clock to a chosen time,
 * pushes events, and deliver() hands those that are due to the mouse and the keyboard. The tests
 * pin down when a button release is held back, what waits behind it, and what a full queue drops.
 */
#include "platform/host_input.h"

#include <gtest/gtest.h>

#include "platform/bios_keys.h"
#include "platform/machine.h"
#include "testlib/machine_fixture.h"

namespace pc {
namespace {

class HostInputTest : public testlib::MachineFixture {
 protected:
  // If the base set-up fails fatally, this returns before machine() is asked for.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(testlib::MachineFixture::SetUp());
    m = &machine();
  }
  // Moves the clock to an absolute time by advancing the difference. The subtraction is unsigned,
  // so ms must not lie before the current time.
  void at(uint64_t ms) { m->clock().advance(ms - m->clock().milliseconds()); }

  Machine* m = nullptr;
  HostInput input;
};

TEST_F(HostInputTest, AReleaseInItsPresssTickWaitsWithTheMouseInputAfterIt) {
  // One millisecond into tick 5, so the press and the release share that tick.
  at(tickMs(5) + 1);
  input.push(HostEvent::buttonsAt(10, 20, kMouseButtonLeft));
  input.push(HostEvent::buttonsAt(10, 20, 0));
  input.push(HostEvent::move(30, 40));
  input.push(HostEvent::key(kKeyEnter, 0));
  EXPECT_TRUE(input.deliver(*m));
  EXPECT_EQ(m->mouse().buttons(), kMouseButtonLeft) << "the release waits for the next tick";
  EXPECT_EQ(m->mouse().x(), 10) << "the move after it waits with it";
  EXPECT_EQ(m->keyboard().readKey(), kKeyEnter) << "keys go on";
  // The release and the move are left; the press and the key have gone through.
  EXPECT_EQ(input.size(), 2u);

  // The last millisecond before tick 6 and then its first pin down the boundary exactly.
  at(tickMs(6) - 1);
  EXPECT_FALSE(input.deliver(*m)) << "still the press's tick";
  at(tickMs(6));
  EXPECT_TRUE(input.deliver(*m));
  EXPECT_EQ(m->mouse().buttons(), 0);
  EXPECT_EQ(m->mouse().x(), 30);
  EXPECT_TRUE(input.empty());
}

TEST_F(HostInputTest, AReleaseInALaterTickAndKeysGoAtOnceInOrder) {
  at(tickMs(7));
  input.push(HostEvent::buttonsHere(kMouseButtonRight));
  EXPECT_TRUE(input.deliver(*m));
  at(tickMs(8));
  input.push(HostEvent::shiftFlags(0x02));
  // The press was delivered in tick 7, so this release need not wait and the keys behind it go in
  // the same call.
  input.push(HostEvent::buttonsHere(0));
  input.push(HostEvent::key(0x1E61, 0x02));
  input.push(HostEvent::key(0x3062, 0));
  EXPECT_TRUE(input.deliver(*m));
  EXPECT_EQ(m->mouse().buttons(), 0);
  EXPECT_EQ(m->keyboard().readKey(), 0x1E61);
  EXPECT_EQ(m->keyboard().readKey(), 0x3062);
  EXPECT_EQ(m->keyboard().shiftFlags(), 0) << "the shift state of the last key";
  EXPECT_TRUE(input.empty());
}

TEST_F(HostInputTest, PastItsLimitMotionIsDroppedButKeysAndButtonsAreKept) {
  // Fills the queue to exactly kLimit. Of the three events pushed next only the move is dropped,
  // which gives kLimit + 2.
  for (size_t i = 0; i < HostInput::kLimit; ++i)
    input.push(HostEvent::move(1, 1));
  input.push(HostEvent::move(2, 2));
  input.push(HostEvent::key(kKeyEscape, 0));
  input.push(HostEvent::buttonsHere(kMouseButtonLeft));
  EXPECT_EQ(input.size(), HostInput::kLimit + 2);
  input.deliver(*m);
  EXPECT_EQ(m->mouse().x(), 1) << "the move past the limit is gone";
  EXPECT_EQ(m->keyboard().readKey(), kKeyEscape);
  EXPECT_EQ(m->mouse().buttons(), kMouseButtonLeft);
}

}  // namespace
}  // namespace pc
