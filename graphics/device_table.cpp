/*
 * Finds a device by scanning DeviceTable; the result points into that table.
 */
#include "graphics/device_table.h"

namespace vistel {

const VideoDevice* findDevice(int16_t deviceId) {
  for (const VideoDevice& d : DeviceTable) {
    if (d.deviceId == deviceId) return &d;
  }
  return nullptr;
}

}  // namespace vistel
