#pragma once

#include <cstdint>

namespace pc {

// Fills out with a square wave of hz at rate samples per second, high for the
// first half of each period; phase (0 <= phase < 1) carries over between
// calls so that buffers join without a click. hz = 0 gives silence.
void fillSquareWave(int16_t* out, int samples, uint32_t hz, int rate, int16_t amplitude,
                    double& phase);

}  // namespace pc
