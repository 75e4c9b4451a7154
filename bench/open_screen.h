#pragma once

#include "graphics/display.h"
#include "graphics/video_device.h"
#include "platform/machine.h"

namespace bench {

// The headless machine with the reader's 640 x 480, 16-colour device open,
// once for the whole program: the drawing benchmarks share it.
inline void openScreen() {
  static bool opened = false;
  if (opened) return;
  pc::startHeadlessMachine();
  vistel::openDevice(vistel::kDeviceVga640x480);
  opened = true;
}

}  // namespace bench
