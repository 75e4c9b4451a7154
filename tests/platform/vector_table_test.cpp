/*
 * Checks a table of interrupt vectors whose far pointers lead to C++ callables. Registering a
 * handler yields an address, setting a vector stores that address, and invoking the vector or
 * calling the address runs the handler. The tests go from the initial BIOS entries to redirected,
 * removed and chained handlers.
 */
#include "platform/vector_table.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(VectorTable, BiosVectorsStartSetAndTheRestNull) {
  VectorTable table;
  for (int v = 0; v < 16; ++v) {
    EXPECT_FALSE(table.get(static_cast<uint8_t>(v)).isNull()) << "vector " << v;
    EXPECT_EQ(table.get(static_cast<uint8_t>(v)).segment, kBiosSegment) << "vector " << v;
  }
  EXPECT_EQ(table.get(kVectorKeyboard), kBiosKeyboardHandler);
  EXPECT_TRUE(table.get(kVectorMouse).isNull());
  EXPECT_EQ(VectorTable().get(0x08), table.get(0x08)) << "the same addresses on every machine";
}

TEST(VectorTable, InvokeCallsWhatTheVectorPointsAt) {
  VectorTable table;
  int first = 0, second = 0;
  const FarPointer a = table.registerHandler([&] { ++first; });
  const FarPointer b = table.registerHandler([&] { ++second; });
  EXPECT_NE(a, b);
  EXPECT_FALSE(table.invoke(0x60)) << "a null vector reaches nothing";

  table.set(0x60, a);
  EXPECT_TRUE(table.invoke(0x60));
  table.set(0x60, b);
  EXPECT_TRUE(table.invoke(0x60));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);

  // Vector 0x60 still holds b afterwards, so the next invoke fails for want of a handler and not
  // because the vector is null.
  table.unregisterHandler(b);
  EXPECT_FALSE(table.invoke(0x60));
  EXPECT_TRUE(table.call(a));
  EXPECT_EQ(first, 2);
}

TEST(VectorTable, AHandlerMayChainAndRemoveItself) {
  // The shape of a program's keyboard hook: take the vector, chain to the old one.
  VectorTable table;
  int bios = 0, hook = 0;
  table.registerHandlerAt(kBiosKeyboardHandler, [&] { ++bios; });
  const FarPointer old = table.get(kVectorKeyboard);
  // Declared ahead of the lambda, which captures it by reference and reads it only when it runs,
  // after the assignment.
  FarPointer mine{};
  mine = table.registerHandler([&] {
    ++hook;
    table.call(old);
    table.set(kVectorKeyboard, old);
    // Removes the handler while it is still running, which the table has to survive.
    table.unregisterHandler(mine);
  });
  table.set(kVectorKeyboard, mine);
  EXPECT_TRUE(table.invoke(kVectorKeyboard));
  EXPECT_TRUE(table.invoke(kVectorKeyboard));
  EXPECT_EQ(hook, 1);
  // The first invoke reaches the BIOS handler through the hook, the second directly.
  EXPECT_EQ(bios, 2);
}

}  // namespace
}  // namespace pc
