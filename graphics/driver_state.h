#pragma once

#include "graphics/device_ops.h"
#include "graphics/display.h"
#include "graphics/draw_state.h"
#include "graphics/graphics_port.h"
#include "graphics/palette.h"
#include "graphics/planar_device.h"

namespace vistel {

struct Font;

// Everything the driver keeps between calls: its single instance, `driver`.
struct DriverState {
  DrawState draw;           // position, colours, raster op, pattern, font, clip, device
  DeviceOps ops;            // the open device's routines
  PlanarRows planarRows{};  // the rows of the 16-colour screen
  DisplayMemory display;    // what the opens remember
  NamedColors colors;       // the pixel value of each colour
  GraphicsPort port;        // the window system's handle on the display
  // The window system's default font, set when it starts; new TextBlocks take it.
  const Font* defaultFont = nullptr;

  // Everything as before the first open: no device, no routines, no font.
  void reset() { *this = DriverState{}; }
};

inline constinit DriverState driver;

}  // namespace vistel
