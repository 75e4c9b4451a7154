#include "platform/square_wave.h"

#include <gtest/gtest.h>

#include <vector>

namespace pc {
namespace {

// Counts the samples from the first rising edge to the next one.
int periodOf(const std::vector<int16_t>& s) {
  int first = -1;
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i - 1] < 0 && s[i] > 0) {
      if (first >= 0) return static_cast<int>(i) - first;
      first = static_cast<int>(i);
    }
  }
  return 0;
}

TEST(SquareWave, PeriodFollowsTheFrequencyAcrossBuffers) {
  struct Case {
    uint32_t hz;
    int period;
  };
  const Case cases[] = {{441, 100}, {1000, 44}, {100, 441}};
  for (const Case& c : cases) {
    double phase = 0;
    std::vector<int16_t> samples(44100);  // one second: whole periods
    // In two buffers of odd sizes, as the audio device asks for them.
    fillSquareWave(samples.data(), 777, c.hz, 44100, 1000, phase);
    fillSquareWave(samples.data() + 777, 44100 - 777, c.hz, 44100, 1000, phase);
    EXPECT_NEAR(periodOf(samples), c.period, 1) << c.hz << " Hz";
    int high = 0;
    for (int16_t v : samples) {
      ASSERT_TRUE(v == 1000 || v == -1000) << c.hz << " Hz";
      high += v > 0;
    }
    EXPECT_NEAR(high, 22050, 22050 * 0.01) << "half high, half low at " << c.hz << " Hz";
  }
}

TEST(SquareWave, NoFrequencyIsSilence) {
  std::vector<int16_t> samples(64, 7);
  double phase = 0.25;
  fillSquareWave(samples.data(), 64, 0, 44100, 1000, phase);
  for (int16_t v : samples)
    EXPECT_EQ(v, 0);
}

}  // namespace
}  // namespace pc
