#pragma once

#include <cstdint>

#include "graphics/palette.h"
#include "platform/far_pointer.h"

namespace vistel {

// Interrupt vectors, video mode and palette, saved around the program's life
// and around running another program.
struct MachineState {
  pc::FarPointer mouseVector;
  pc::FarPointer keyboardVector;
  pc::FarPointer criticalErrorVector;
  pc::FarPointer ctrlBreakVector;
  int16_t videoMode = 0;
  PaletteBlock palette;
};

// Reads vectors 33h, 09h, 24h and 23h; with video also the mode and the palette.
void captureMachineState(MachineState& state, bool withVideo);
// With video: sets the mode only if it differs from the current one (so the
// screen is not cleared needlessly) and writes the palette back; then the vectors.
void restoreMachineState(const MachineState& state, bool withVideo);

}  // namespace vistel
