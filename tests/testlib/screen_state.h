#pragma once

#include <cstdint>

#include "graphics/device_ops.h"
#include "graphics/draw_state.h"
#include "platform/screen_memory.h"

namespace testlib {

// Points the drawing state at a 640 x 480, 16-colour screen of pixels and
// resets it, as opening the display prepares it, without the video BIOS.
inline void prepareScreen(uint8_t* pixels) {
  vistel::drawState.pixels = pixels;
  vistel::drawState.screenRect =
      vistel::Rect{0, 0, pc::ScreenMemory::kWidth, pc::ScreenMemory::kHeight};
  vistel::drawState.colorMask = 15;
  vistel::drawState.clipRect = vistel::drawState.screenRect;
  vistel::fillDeviceOps(vistel::kDevicePlanar16);
  vistel::resetState();
}

}  // namespace testlib
