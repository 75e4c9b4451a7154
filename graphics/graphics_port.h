#pragma once

#include <cstdint>

namespace vistel {

// Text style flags of a port.
enum TextStyle : int16_t { StyleUnderline = 1, StyleBold = 2 };

// The window system's handle on the display.
struct GraphicsPort {
  bool isOpen = false;
  int16_t style = 0;  // TextStyle flags for the styled text operations
};

// openDevice (deviceId); isOpen tells whether it succeeded. Returns its result.
int16_t openPort(GraphicsPort& port, int16_t deviceId);
void closePort(GraphicsPort& port);

}  // namespace vistel
