#pragma once

#include <array>
#include <cstdint>

namespace vistel {

// A display the driver knows, as its built-in device table lists it.
struct VideoDevice {
  int16_t deviceId = 0;
  int16_t biosMode = 0;
  int16_t width = 0;
  int16_t height = 0;
  int16_t planes = 0;
  int16_t colors = 0;
  uint16_t segment = 0;
  std::array<int16_t, 4> lineWidths{};  // not read
  int16_t kind = 0;                     // kDevicePlanar16 or kDeviceLinear256
};

inline constexpr int16_t kDevicePlanar16 = 2;
inline constexpr int16_t kDeviceLinear256 = 3;

// The device the reader and the window system use: 640 x 480, 16 colours.
inline constexpr int16_t kDeviceVga640x480 = 1;

}  // namespace vistel
