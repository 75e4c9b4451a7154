#pragma once

#include <cstdint>

#include "graphics/palette.h"

namespace vistel {

// Kept across opens (driver.display): the mode found at the very first open,
// and the palette of the mode set by the last open.
struct DisplayMemory {
  bool everOpened = false;
  int16_t firstBiosMode = 0;
  bool paletteSaved = false;
  PaletteBlock savedPalette;
};

// What detectDisplay finds.
enum DisplayKind : int16_t { DisplayOther = 0, DisplayVgaColor = 1, DisplayVgaMono = 2 };

// Sets the device's video mode and prepares the drawing state for it.
// 0 on success, -1 when deviceId is not in the DeviceTable (nothing changes then).
int16_t openDevice(int16_t deviceId);
// Puts back the palette saved at open and the video mode found at the first open.
void closeDevice();
int16_t currentDeviceId();
// Programs what the drawing relies on; keep = true writes the last raster op
// and colour again, false resets both to 0.
void reinitDevice(bool keep);
DisplayKind detectDisplay();

}  // namespace vistel
