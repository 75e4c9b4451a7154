/*
 * Checks a text buffer that has one holder at a time: acquire returns 1 and an empty string, and a
 * further acquire before release is refused with a logged message. The tests use local instances,
 * the program's own one, and one whose allocation failed.
 */
#include "support/globuf.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "platform/heap.h"
#include "testlib/message_log.h"

namespace nuvra {
namespace {

TEST(Globuf, SecondAcquireIsRefusedWithAFarPointerMessage) {
  Globuf buf;
  testlib::MessageLog log;
  ASSERT_EQ(buf.acquire(), 1);
  std::snprintf(buf.buffer, Globuf::kBlockSize, "outer text");

  EXPECT_EQ(buf.acquire(), 0);
  EXPECT_FALSE(buf.isFree);
  EXPECT_STREQ(buf.buffer, "outer text") << "a refused acquire must not touch the buffer";
  ASSERT_EQ(log.messages.size(), 1u);
  // The buffer's address is printed as segment and offset, four upper-case hex digits each.
  EXPECT_TRUE(std::regex_match(log.messages[0],
                               std::regex("Error: Globuf [0-9A-F]{4}:[0-9A-F]{4} already in use")))
      << log.messages[0];

  buf.release();
  EXPECT_EQ(buf.acquire(), 1);
  EXPECT_STREQ(buf.buffer, "") << "a new holder starts from an empty string";
  EXPECT_EQ(log.messages.size(), 1u);
}

TEST(Globuf, ProgramInstanceIsReadyBeforeFirstUse) {
  Globuf& buf = globuf();
  ASSERT_NE(buf.buffer, nullptr);
  EXPECT_EQ(buf.acquire(), 1);
  buf.release();
  EXPECT_TRUE(buf.isFree);
}

TEST(Globuf, FailedAllocationMakesEveryAcquireAReportedRefusal) {
  const uint64_t budget = pc::heap::budget();
  // Only half a block may still be allocated, so the constructor gets no buffer. It then leaves
  // isFree false, and acquire refuses as if the buffer were held.
  pc::heap::setBudget(pc::heap::allocatedBytes() + Globuf::kBlockSize / 2);
  Globuf buf;
  pc::heap::setBudget(budget);
  testlib::MessageLog log;
  EXPECT_EQ(buf.buffer, nullptr);
  EXPECT_FALSE(buf.isFree);
  EXPECT_EQ(buf.acquire(), 0);
  EXPECT_EQ(log.messages.size(), 1u);
}

}  // namespace
}  // namespace nuvra
