/*
 * Follows injected keys from the simulated BIOS keyboard through the installed source into an
 * event queue. Installing takes over the keyboard vector and discards keys already waiting;
 * removing gives the vector back, and keys then stay in the BIOS buffer. The queue is handed over
 * by address, so each test removes the source before its queue goes out of scope.
 */
#include "uibase/keyboard_source.h"

#include "machine_fixture.h"
#include "platform/bios_keyboard.h"
#include "platform/vector_table.h"
#include "uibase/constants.h"

namespace rqm {
namespace {

using KeyboardSourceTest = MachineFixture;

TEST_F(KeyboardSourceTest, KeyCodesInAsciiModeAndInFullMode) {
  struct Case {
    const char* key;
    uint16_t word;
    uint8_t shift;
    int16_t mode;
    uint16_t code;
  };
  // A key word has the scan code in its high byte and the character in its low byte. ASCII mode
  // reduces 0x1E61 to 0x61, but F1 (0x3B00) has no character and keeps the whole word. Mode 0
  // leaves each word as it is.
  const Case cases[] = {
      {"a", 0x1E61, 0, kKeyboardAscii, 0x0061},
      {"Shift+A", 0x1E41, pc::kShiftLeft, kKeyboardAscii, 0x0041},
      {"F1", 0x3B00, 0, kKeyboardAscii, 0x3B00},
      {"Alt+X", 0x2D00, pc::kShiftAlt, kKeyboardAscii, 0x2D00},
      {"a, full word", 0x1E61, 0, 0, 0x1E61},
      {"Enter, full word", 0x1C0D, 0, 0, 0x1C0D},
  };
  for (const Case& c : cases) {
    EventQueue q(10);
    installKeyboard(&q, c.mode);
    // Due 300 ms from now, so the clock moves on before delivery and the time check below can tell
    // the posting tick from the injection tick.
    host->injectKey(c.word, c.shift, pc::machine().clock().milliseconds() + 300);
    deliverAll();
    removeKeyboard();
    const std::vector<Event> got = takeAll(q);
    ASSERT_EQ(got.size(), 1u) << c.key;
    EXPECT_EQ(got[0].type, EvKey) << c.key;
    EXPECT_EQ(static_cast<uint16_t>(got[0].code), c.code) << c.key;
    EXPECT_EQ(got[0].shift, c.shift) << c.key;
    EXPECT_EQ(got[0].time, pc::machine().clock().ticks()) << c.key << ": posted when delivered";
  }
}

TEST_F(KeyboardSourceTest, KeysTypedBeforeInstallAreDiscarded) {
  host->injectKey(0x1E61);
  host->injectKey(0x3062);
  // With no source installed, delivery leaves both keys in the BIOS buffer.
  deliverAll();
  ASSERT_TRUE(pc::machine().keyboard().keyWaiting());
  EventQueue q(10);
  installKeyboard(&q, kKeyboardAscii);
  EXPECT_FALSE(pc::machine().keyboard().keyWaiting());
  host->injectKey(0x2E63);
  deliverAll();
  const std::vector<Event> got = takeAll(q);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].code, 0x63);
  removeKeyboard();
}

TEST_F(KeyboardSourceTest, KeysKeepTheirOrderAndTheBiosBufferIsEmptied) {
  EventQueue q(10);
  installKeyboard(&q, kKeyboardAscii);
  for (uint16_t w : {0x1E61, 0x3062, 0x2E63})
    host->injectKey(w);
  deliverAll();
  // Posting a key must also take it out of the BIOS buffer, or the keys would pile up there.
  EXPECT_FALSE(pc::machine().keyboard().keyWaiting());
  const std::vector<Event> got = takeAll(q);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].code, 'a');
  EXPECT_EQ(got[1].code, 'b');
  EXPECT_EQ(got[2].code, 'c');
  removeKeyboard();
}

TEST_F(KeyboardSourceTest, RemovePutsTheVectorBackAndStopsPosting) {
  pc::VectorTable& vectors = pc::machine().vectors();
  // Read before installing, as the value that removal has to restore.
  const pc::FarPointer bios = vectors.get(pc::kVectorKeyboard);
  EventQueue q(10);
  installKeyboard(&q, kKeyboardAscii);
  EXPECT_NE(vectors.get(pc::kVectorKeyboard), bios);
  removeKeyboard();
  EXPECT_EQ(vectors.get(pc::kVectorKeyboard), bios);
  host->injectKey(0x1E61);
  deliverAll();
  EXPECT_EQ(q.eventCount(), 0);
  EXPECT_TRUE(pc::machine().keyboard().keyWaiting()) << "the BIOS still takes the key";
}

}  // namespace
}  // namespace rqm
