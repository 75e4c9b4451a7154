/*
 * Exercises the event queue as a ring buffer of fixed capacity that drops its oldest event when
 * full. Events go in through postEvent() and come out through getEvent(), whose flag chooses
 * between taking and peeking. lastEvent() follows both kinds of read but is left alone when the
 * queue is empty.
 */
#include <gtest/gtest.h>

#include "uibase/event_queue.h"

namespace rqm {
namespace {

// The time is derived from the code, so a test can tell that the fields of one event stay
// together.
Event keyEvent(int16_t code) {
  Event e;
  e.type = EvKey;
  e.code = code;
  e.time = static_cast<uint32_t>(code) * 3;
  return e;
}

TEST(EventQueue, FullQueueDropsTheOldest) {
  EventQueue q(100);
  // One more than fits: event 1 is dropped and 2 to 101 remain.
  for (int16_t i = 1; i <= 101; ++i)
    q.postEvent(keyEvent(i));
  EXPECT_EQ(q.eventCount(), 100);
  Event e;
  for (int16_t want = 2; want <= 101; ++want) {
    ASSERT_EQ(q.getEvent(e, true), EvKey) << "event " << want;
    EXPECT_EQ(e.code, want);
    EXPECT_EQ(e.time, static_cast<uint32_t>(want) * 3);
  }
  EXPECT_EQ(q.eventCount(), 0);
}

TEST(EventQueue, WrapsAroundAndOverwritesAcrossTheEnd) {
  EventQueue q(3);
  Event e;
  q.postEvent(keyEvent(1));
  q.postEvent(keyEvent(2));
  // Taking 1 frees the first slot, so 3 fills the last slot and 4 wraps round to the first.
  q.getEvent(e, true);
  EXPECT_EQ(e.code, 1);
  q.postEvent(keyEvent(3));
  q.postEvent(keyEvent(4));  // written at the buffer's start
  q.getEvent(e, true);
  EXPECT_EQ(e.code, 2);
  // With 1 and 2 taken, this fills the queue with 3, 4 and 5, so the next post has to drop one.
  q.postEvent(keyEvent(5));
  q.postEvent(keyEvent(6));  // full: drops 3
  EXPECT_EQ(q.eventCount(), 3);
  for (int16_t want : {4, 5, 6}) {
    q.getEvent(e, true);
    EXPECT_EQ(e.code, want);
  }
  EXPECT_EQ(q.eventCount(), 0);
}

TEST(EventQueue, PeekLeavesTheEventAndSetsLastEvent) {
  EventQueue q(4);
  EXPECT_EQ(q.lastEvent().type, EvNone);
  q.postEvent(keyEvent(7));
  q.postEvent(keyEvent(8));
  Event e;
  // A false flag peeks: the second call returns 7 again and the count stays at 2.
  EXPECT_EQ(q.getEvent(e, false), EvKey);
  EXPECT_EQ(e.code, 7);
  EXPECT_EQ(q.lastEvent().code, 7);
  EXPECT_EQ(q.getEvent(e, false), EvKey);
  EXPECT_EQ(e.code, 7);
  EXPECT_EQ(q.eventCount(), 2);
  q.getEvent(e, true);
  q.getEvent(e, true);
  EXPECT_EQ(e.code, 8);
  EXPECT_EQ(q.lastEvent().code, 8);
}

TEST(EventQueue, EmptyQueueAnswersNoneAndKeepsLastEvent) {
  EventQueue q(2);
  q.postEvent(keyEvent(5));
  Event e;
  q.getEvent(e, true);
  // Dirty values are set first, to show which fields a read from an empty queue touches.
  e.type = EvLeftDown;
  e.code = 99;
  EXPECT_EQ(q.getEvent(e, true), 0);
  EXPECT_EQ(e.type, EvNone);
  EXPECT_EQ(e.code, 99) << "only the type is set on an empty queue";
  EXPECT_EQ(q.lastEvent().code, 5);
}

TEST(EventQueue, CapacityBelowOneHoldsOneEvent) {
  // Zero and negative capacities are raised to 1, so the second post replaces the first.
  for (int16_t cap : {int16_t{0}, int16_t{-5}}) {
    EventQueue q(cap);
    EXPECT_EQ(q.capacity(), 1);
    q.postEvent(keyEvent(1));
    q.postEvent(keyEvent(2));
    EXPECT_EQ(q.eventCount(), 1);
    Event e;
    q.getEvent(e, true);
    EXPECT_EQ(e.code, 2);
  }
}

TEST(EventQueue, FlushEmptiesTheQueue) {
  EventQueue q(10);
  for (int16_t i = 1; i <= 4; ++i)
    q.postEvent(keyEvent(i));
  q.flushEvents();
  EXPECT_EQ(q.eventCount(), 0);
  Event e;
  EXPECT_EQ(q.getEvent(e, true), 0);
  // Posting after a flush checks that the queue's positions are still usable.
  q.postEvent(keyEvent(9));
  EXPECT_EQ(q.getEvent(e, true), EvKey);
  EXPECT_EQ(e.code, 9);
}

}  // namespace
}  // namespace rqm
