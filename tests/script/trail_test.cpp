/*
 * Checks a bounded trail of steps, each a page name with a kind, that gives back the newest first
 * and overwrites the oldest when full. The tests add more steps than fit, then pop until the trail
 * reports 0.
 */
#include "script/trail.h"

#include <gtest/gtest.h>

#include <string>

namespace nuvra {
namespace {

TEST(TrailTest, KeepsTheLast100StepsNewestFirst) {
  Trail trail(Trail::kReaderCapacity);
  // 101 steps go into 100 slots, so p0 is lost. The kind cycles through three values: p100 carries
  // TrailGo + 1, since 100 % 3 is 1.
  for (int i = 0; i < 101; ++i)
    trail.add(PageName("p" + std::to_string(i)), static_cast<int16_t>(TrailGo + i % 3));
  EXPECT_EQ(trail.count, 100);
  TrailEntry entry;
  for (int i = 100; i >= 1; --i) {
    ASSERT_EQ(trail.popNewest(entry), 1) << i;
    EXPECT_EQ(entry.name.view(), "p" + std::to_string(i));
    EXPECT_EQ(entry.kind, TrailGo + i % 3);
  }
  EXPECT_EQ(trail.popNewest(entry), 0) << "p0 was overwritten";
  EXPECT_EQ(trail.count, 0);
}

TEST(TrailTest, PopThenAddReusesTheSlotAndClearEmpties) {
  Trail trail(3);
  trail.add(PageName("a"), TrailGo);
  trail.add(PageName("b"), TrailGosub);
  TrailEntry entry;
  ASSERT_EQ(trail.popNewest(entry), 1);
  EXPECT_EQ(entry.name.view(), "b");
  trail.add(entry);  // put back, as goBack does when the page cannot be shown
  trail.add(PageName("c"), TrailReturn);
  trail.add(PageName("d"), TrailGo);  // the ring of three is full: a goes
  std::string order;
  while (trail.popNewest(entry) != 0)
    order += std::string(entry.name.view()) + std::to_string(entry.kind);
  EXPECT_EQ(order, "d1c3b2");

  trail.add(PageName("x"), TrailGo);
  trail.clear();
  EXPECT_EQ(trail.popNewest(entry), 0);
  EXPECT_EQ(trail.nextSlot, 0);
  EXPECT_EQ(trail.oldest, 0);
}

}  // namespace
}  // namespace nuvra
