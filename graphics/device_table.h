#pragma once

#include <array>
#include <cstdint>

#include "graphics/video_device.h"
#include "platform/video_bios.h"

namespace vistel {

// Display memory segment of every device the driver knows.
inline constexpr uint16_t kDisplaySegment = 0xA000;
inline constexpr int16_t kBitsPerPlaneByte = 8;
inline constexpr int16_t kLineBytes = 80;

// The devices the driver can open, by deviceId.
inline constexpr std::array<VideoDevice, 3> DeviceTable{{
    {0,
     pc::kModeEga640x350,
     640,
     350,
     4,
     16,
     kDisplaySegment,
     {kLineBytes, kLineBytes, kLineBytes, kLineBytes},
     kDevicePlanar16},
    {1,
     pc::kModeVga640x480,
     640,
     480,
     4,
     16,
     kDisplaySegment,
     {kLineBytes, kLineBytes, kLineBytes, kLineBytes},
     kDevicePlanar16},
    {2,
     pc::kModeTseng640x480x256,
     640,
     480,
     1,
     256,
     kDisplaySegment,
     {kLineBytes, kLineBytes, kLineBytes, kLineBytes},
     kDeviceLinear256},
}};

// The entry for deviceId, or null when the table has none.
const VideoDevice* findDevice(int16_t deviceId);

}  // namespace vistel
