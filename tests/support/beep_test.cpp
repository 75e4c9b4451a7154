/*
 * Checks on a headless machine that beeps sound at the right pitch, block for their length and
 * leave the speaker off. Virtual time makes the elapsed time exact: 250 ms plus the 20 ms of
 * errorBeep.
 */
#include "support/beep.h"

#include <gtest/gtest.h>

#include "platform/machine.h"

namespace nuvra {
namespace {

TEST(Beep, SoundsTheSpeakerForTheWholeDurationThenStops) {
  pc::Machine& machine = pc::startHeadlessMachine();
  machine.clock().useVirtualTime(true);
  machine.speaker().clearLog();
  const uint64_t start = machine.clock().milliseconds();

  beep(440, 250);
  errorBeep();

  EXPECT_FALSE(machine.speaker().isOn());
  EXPECT_EQ(machine.clock().milliseconds() - start, 270u) << "beep blocks for its duration";
  std::vector<std::pair<uint32_t, uint64_t>> tones;
  // Entries of 0 Hz are skipped, leaving the sounding tones.
  for (const pc::SpeakerEvent& e : machine.speaker().log())
    if (e.hz != 0) tones.emplace_back(e.hz, e.durationMs);
  EXPECT_EQ(tones, (std::vector<std::pair<uint32_t, uint64_t>>{{440, 250}, {100, 20}}));
  pc::stopMachine();
}

}  // namespace
}  // namespace nuvra
