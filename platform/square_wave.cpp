/*
 * Generates square-wave samples by stepping a phase counted in periods.
 */
#include "platform/square_wave.h"

#include <cmath>

namespace pc {

void fillSquareWave(int16_t* out, int samples, uint32_t hz, int rate, int16_t amplitude,
                    double& phase) {
  if (hz == 0 || rate <= 0) {
    for (int i = 0; i < samples; ++i)
      out[i] = 0;
    return;
  }
  const double step = static_cast<double>(hz) / rate;
  for (int i = 0; i < samples; ++i) {
    out[i] = phase < 0.5 ? amplitude : static_cast<int16_t>(-amplitude);
    phase += step;
    // Keeps only the fraction, so 0.9 plus a step of 0.25 wraps to 0.15.
    phase -= std::floor(phase);
  }
}

}  // namespace pc
