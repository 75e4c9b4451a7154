#include "platform/heap.h"

#include <gtest/gtest.h>

#include <new>

#include "platform/headless_backend.h"
#include "platform/machine.h"
#include "testlib/sanitizers.h"

namespace pc {
namespace {

// Out of line, so that the compiler cannot leave out a new and delete pair.
[[gnu::noinline]] char* allocateBytes(size_t n) {
  return new char[n];
}
[[gnu::noinline]] void freeBytes(char* p) {
  delete[] p;
}

TEST(Heap, FreeMemoryFollowsAllocations) {
  heap::setBudget(heap::allocatedBytes() + 1000000);
  const uint32_t before = heap::freeMemory();
  char* block = allocateBytes(100000);
  EXPECT_EQ(heap::freeMemory(), before - 100000);
  freeBytes(block);
  EXPECT_EQ(heap::freeMemory(), before);
  // Over-aligned blocks are counted by what was asked for as well.
  struct alignas(64) Wide {
    char bytes[64];
  };
  auto* volatile wide = new Wide;
  EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % 64, 0u);
  EXPECT_EQ(heap::freeMemory(), before - sizeof(Wide));
  delete wide;
  EXPECT_TRUE(heap::isConsistent());
}

TEST(Heap, TheMachinesOwnBuffersAreNotTheProgramsMemory) {
  heap::setBudget(heap::allocatedBytes() + 1000);
  const uint32_t before = heap::freeMemory();
  char* block = nullptr;
  {
    const heap::MachineAllocationScope machineOwned;
    block = allocateBytes(100000);  // far beyond the budget, still given
  }
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(heap::freeMemory(), before);
  freeBytes(block);  // freed outside the scope: still not counted
  EXPECT_EQ(heap::freeMemory(), before);
  EXPECT_TRUE(heap::isConsistent());
}

TEST(Heap, PresentingFramesLosesNoProgramMemory) {
  heap::setBudget(heap::kDefaultBudget);
  Machine& m = startHeadlessMachine();
  m.video().setMode(kModeVga640x480);
  const uint32_t before = heap::freeMemory();
  m.video().screen().row(10)[10] = 4;
  m.service(0);
  m.video().screen().row(20)[20] = 5;
  m.service(0);
  EXPECT_EQ(heap::freeMemory(), before);
}

TEST(Heap, HostInputQueuedAndTakenLeavesTheProgramsMemoryAlone) {
  heap::setBudget(heap::kDefaultBudget);
  Machine& m = startHeadlessMachine();
  const uint32_t before = heap::freeMemory();
  for (int i = 0; i < 300; ++i)
    headlessBackend()->injectMove(static_cast<int16_t>(i), 10);
  while (headlessBackend()->pendingInput() > 0)
    m.service(0);
  EXPECT_EQ(heap::freeMemory(), before);
}

TEST(Heap, AllocationsBeyondTheBudgetFail) {
  heap::setBudget(heap::allocatedBytes() + 50000);
  EXPECT_EQ(new (std::nothrow) char[60000], nullptr);
  // Through the out-of-line helper: a new whose block is never used may be left out.
  EXPECT_THROW(static_cast<void>(allocateBytes(60000)), std::bad_alloc);
  auto* fits = new (std::nothrow) char[40000];
  EXPECT_NE(fits, nullptr);
  delete[] fits;
  heap::setBudget(heap::allocatedBytes() / 2);
  EXPECT_EQ(heap::freeMemory(), 0u) << "free memory never goes below zero";
  heap::setBudget(heap::kDefaultBudget);
}

// Kept out of line so the compiler does not see the faults the tests make on purpose.
[[gnu::noinline]] void writeByte(char* p, size_t at, char v) {
  p[at] = v;
}
[[gnu::noinline]] void freeBlock(char* p) {
  ::operator delete[](p);
}

// The guards are damaged through the heap itself, as a stray write would:
// writing past the caller's block from the test would be undefined behaviour
// that an optimiser may use.
TEST(Heap, ADamagedGuardInFrontOrBehindIsDetected) {
  for (heap::Guard guard : {heap::Guard::Head, heap::Guard::Tail}) {
    const char* where = guard == heap::Guard::Head ? "in front" : "behind";
    char* block = allocateBytes(16);
    EXPECT_TRUE(heap::isConsistent());
    heap::flipGuard(block, guard);
    EXPECT_FALSE(heap::isConsistent()) << "a damaged guard " << where << " goes unseen";
    heap::flipGuard(block, guard);
    EXPECT_TRUE(heap::isConsistent()) << "the guard " << where << " put back";
    freeBytes(block);
  }
  EXPECT_TRUE(heap::isConsistent());
}

// The bytes after each block lie inside the heap's own larger malloc block, so
// the sanitizer sees an overrun only because the heap poisons them.
TEST(HeapDeathTest, AddressSanitizerStopsAnOverrunOfOneByte) {
  if (!testlib::kAddressSanitizer) GTEST_SKIP() << "only under AddressSanitizer";
  for (size_t size : {size_t{1}, size_t{16}, size_t{100}}) {
    char* block = new char[size];
    EXPECT_DEATH(writeByte(block, size, 1), "use-after-poison") << "block of " << size;
    delete[] block;
  }
}

TEST(Heap, DoubleFreeIsDetectedAndSurvived) {
  if (testlib::kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer stops at the second free";
  char* block = new char[16];
  freeBlock(block);
  EXPECT_TRUE(heap::isConsistent());
  freeBlock(block);
  EXPECT_FALSE(heap::isConsistent());
  auto* after = new char[16];  // the heap still works
  delete[] after;
}

}  // namespace
}  // namespace pc
