/*
 * Sends key words through the keyboard interrupt vector and reads them back from the BIOS ring
 * buffer. pressKey runs whatever handler the vector table holds, so a program's hook can take a
 * key, pass it on or drop it. An empty buffer reads as 0, without waiting.
 */
#include "platform/bios_keyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/vector_table.h"

namespace pc {
namespace {

TEST(BiosKeyboard, KeysGoThroughInterruptNineIntoTheBuffer) {
  VectorTable vectors;
  BiosKeyboard keyboard(vectors);
  EXPECT_FALSE(keyboard.keyWaiting());
  EXPECT_EQ(keyboard.readKey(), 0);
  keyboard.pressKey(0x1E61, 0);          // 'a'
  keyboard.pressKey(0x2D00, kShiftAlt);  // Alt+X
  EXPECT_EQ(keyboard.shiftFlags(), kShiftAlt);
  ASSERT_TRUE(keyboard.keyWaiting());
  EXPECT_EQ(keyboard.readKey(), 0x1E61);
  EXPECT_EQ(keyboard.readKey(), 0x2D00);
  EXPECT_FALSE(keyboard.keyWaiting());
}

TEST(BiosKeyboard, AFullBufferDropsNewKeys) {
  VectorTable vectors;
  BiosKeyboard keyboard(vectors);
  // Counts from 1 because 0 is what an empty buffer returns. Keys 1 to 15 fit, and 16 to 20 are
  // lost.
  for (uint16_t k = 1; k <= 20; ++k)
    keyboard.pressKey(k, 0);
  std::vector<uint16_t> got;
  while (keyboard.keyWaiting())
    got.push_back(keyboard.readKey());
  ASSERT_EQ(got.size(), BiosKeyboard::kBufferWords - 1) << "one word of the ring stays free";
  EXPECT_EQ(got.front(), 1);
  EXPECT_EQ(got.back(), 15);
}

TEST(BiosKeyboard, AProgramHookSeesTheKeyBeforeAndAfterTheBios) {
  VectorTable vectors;
  BiosKeyboard keyboard(vectors);
  // Must be fetched before the hook is installed; afterwards the vector leads to the hook, which
  // would then call itself.
  const FarPointer bios = vectors.get(kVectorKeyboard);
  std::vector<uint16_t> seen;
  bool chain = true;
  // Captures by reference, so changing chain later alters the installed hook.
  vectors.set(kVectorKeyboard, vectors.registerHandler([&] {
    if (!chain) return;
    vectors.call(bios);  // the BIOS stores the key, the hook then takes it
    seen.push_back(keyboard.readKey());
  }));
  keyboard.pressKey(0x011B, 0);
  EXPECT_EQ(seen, std::vector<uint16_t>{0x011B});
  EXPECT_FALSE(keyboard.keyWaiting());

  chain = false;  // a hook that does not chain swallows the key
  keyboard.pressKey(0x1C0D, 0);
  vectors.set(kVectorKeyboard, bios);
  keyboard.pressKey(0x3B00, 0);
  EXPECT_EQ(keyboard.readKey(), 0x3B00);
  EXPECT_FALSE(keyboard.keyWaiting()) << "the swallowed Enter never reached the buffer";
}

}  // namespace
}  // namespace pc
