#pragma once

#include <cstdint>

#include "graphics/device_ops.h"
#include "graphics/draw_state.h"
#include "graphics/driver_state.h"
#include "platform/screen_memory.h"

namespace testlib {

// Points the drawing state at a 640 x 480, 16-colour screen of pixels and
// resets it, as opening the display prepares it, without the video BIOS.
inline void prepareScreen(uint8_t* pixels) {
  vistel::driver.draw.pixels = pixels;
  vistel::driver.draw.screenRect =
      vistel::Rect{0, 0, pc::ScreenMemory::kWidth, pc::ScreenMemory::kHeight};
  vistel::driver.draw.colorMask = 15;
  vistel::driver.draw.clipRect = vistel::driver.draw.screenRect;
  vistel::fillDeviceOps(vistel::kDevicePlanar16);
  vistel::resetState();
}

}  // namespace testlib
