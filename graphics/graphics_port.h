#pragma once

#include <cstdint>

// The window system's handle on the display.
struct GraphicsPort {
  bool isOpen = false;
};

// openDevice (deviceId); isOpen tells whether it succeeded. Returns its result.
int16_t openPort(GraphicsPort& port, int16_t deviceId);
void closePort(GraphicsPort& port);
