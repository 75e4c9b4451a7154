/*
 * Opens and closes the display for a port and keeps its isOpen flag in step with the result.
 */
#include "graphics/graphics_port.h"

#include "graphics/display.h"

namespace vistel {

int16_t openPort(GraphicsPort& port, int16_t deviceId) {
  const int16_t result = openDevice(deviceId);
  port.isOpen = result == 0;
  return result;
}

void closePort(GraphicsPort& port) {
  closeDevice();
  port.isOpen = false;
}

}  // namespace vistel
