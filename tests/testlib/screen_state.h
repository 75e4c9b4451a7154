#pragma once

#include <cstdint>

#include "graphics/device_ops.h"
#include "graphics/draw_state.h"
#include "platform/screen_memory.h"

namespace testlib {

// Points the drawing state at a 640 x 480, 16-colour screen of pixels and
// resets it, as opening the display prepares it, without the video BIOS.
inline void prepareScreen(uint8_t* pixels) {
  drawState.pixels = pixels;
  drawState.screenRect = Rect{0, 0, pc::ScreenMemory::kWidth, pc::ScreenMemory::kHeight};
  drawState.colorMask = 15;
  drawState.clipRect = drawState.screenRect;
  fillDeviceOps(kDevicePlanar16);
  resetState();
}

}  // namespace testlib
