/*
 * Checks the start and exit diagnostics: free memory, DOS version, lost memory and heap
 * consistency. The message builders are tested on plain figures, where an empty string means
 * nothing to report, and the checks that print are run with stdout captured. Memory tests depend
 * on exact heap figures, so the order of measuring and allocating matters in them.
 */
#include "uibase/start_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos_version.h"
#include "platform/heap.h"

namespace rqm {
namespace {

TEST(StartChecks, MemoryShortfall) {
  struct Case {
    int32_t asked;
    uint32_t free;
    const char* message;
  };
  // The need is the amount asked for, but at least 32000: asking 20000 with 30000 free is 2000
  // short, and a negative request counts as 32000 too.
  const Case cases[] = {
      {250000, 200000, "Memoria insufficiente: servono almeno altri 50000 byte.\n"},
      {20000, 30000, "Memoria insufficiente: servono almeno altri 2000 byte.\n"},
      {-5, 31999, "Memoria insufficiente: servono almeno altri 1 byte.\n"},
      {250000, 250000, ""},
      {20000, 32000, ""},
      {250000, 4000000000u, ""},  // above 2 GB still compares as unsigned
  };
  for (const Case& c : cases) {
    EXPECT_EQ(memoryShortfallMessage(c.asked, c.free), c.message)
        << "asked " << c.asked << ", free " << c.free;
  }
}

TEST(StartChecks, DosVersion) {
  struct Case {
    uint8_t major, minor;
    bool accepted;
  };
  // The major number decides first, so 2.11 is refused despite its higher minor, and 4.0 passes
  // with minor 0.
  const Case cases[] = {{3, 0, false}, {3, 1, true}, {3, 30, true}, {2, 11, false},
                        {2, 0, false}, {4, 0, true}, {7, 10, true}};
  for (const Case& c : cases) {
    pc::setDosVersion({c.major, c.minor});
    testing::internal::CaptureStdout();
    const bool ok = checkDosVersion();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ok, c.accepted) << int{c.major} << "." << int{c.minor};
    EXPECT_EQ(out, c.accepted ? "" : "E' richiesto un DOS versione 3.1 o successiva.\n")
        << int{c.major} << "." << int{c.minor};
  }
}

TEST(StartChecks, FreeMemoryCheckMeasuresTheHeap) {
  const uint64_t saved = pc::heap::budget();
  // Leaves 200000 bytes free, so a request for 250000 falls short by about 50000.
  pc::heap::setBudget(pc::heap::allocatedBytes() + 200000);
  testing::internal::CaptureStdout();
  const bool ok = checkFreeMemory(250000);
  const std::string out = testing::internal::GetCapturedStdout();
  // The budget is shared by the whole process, so it is put back before the assertions build any
  // strings.
  pc::heap::setBudget(saved);
  EXPECT_FALSE(ok);
  // The capture itself may take a little of the heap before the check measures.
  EXPECT_EQ(out.rfind("Memoria insufficiente: servono almeno altri 5", 0), 0u) << out;
}

TEST(StartChecks, LostMemoryReportsTheDifference) {
  EXPECT_EQ(lostMemoryMessage(1000, 1000), "");
  EXPECT_EQ(lostMemoryMessage(1000, 984),
            "Problema nella deallocazione della memoria:\nprima: 1000, dopo: 984, persa: 16.\n");

  // Figures are taken before any string is built, as those allocate too; the
  // block is taken by a direct call, as a new-expression's pair may be elided.
  const uint32_t before = freeHeapMemory();
  void* lost = ::operator new(16);
  const uint32_t after = freeHeapMemory();
  ::operator delete(lost);
  const uint32_t afterFree = freeHeapMemory();
  EXPECT_EQ(before - after, 16u);
  EXPECT_EQ(lostMemoryMessage(before, after),
            "Problema nella deallocazione della memoria:\nprima: " + std::to_string(before) +
                ", dopo: " + std::to_string(after) + ", persa: 16.\n");
  EXPECT_EQ(lostMemoryMessage(before, afterFree), "") << "everything given back";
}

TEST(StartChecks, HeapCheck) {
  EXPECT_EQ(heapMessage(true), "");
  // The failing text is tested through the builder alone, as checkHeap looks at the real heap,
  // which is expected to be sound.
  EXPECT_EQ(heapMessage(false), "Heap incoerente. Si consiglia di riavviare il computer.\n");
  EXPECT_TRUE(checkHeap());
}

}  // namespace
}  // namespace rqm
