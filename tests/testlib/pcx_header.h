#pragma once

#include <cstdint>
#include <string>

#include "platform/byte_order.h"

namespace testlib {

// The corners of a picture's window, edges included.
struct PcxWindow {
  uint16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The 128-byte header of a 16-colour picture in four planes, run-length
// encoded, with bytesPerLine bytes a plane line.
inline std::string pcxHeader(const PcxWindow& window, uint16_t bytesPerLine, uint8_t version = 5) {
  std::string h(128, '\0');
  h[0] = 0x0A;
  h[1] = static_cast<char>(version);
  h[2] = 1;  // run-length encoded
  h[3] = 1;  // bits a pixel of a plane
  pc::writeLe16(&h[4], window.xMin);
  pc::writeLe16(&h[6], window.yMin);
  pc::writeLe16(&h[8], window.xMax);
  pc::writeLe16(&h[10], window.yMax);
  h[65] = 4;  // planes
  pc::writeLe16(&h[66], bytesPerLine);
  return h;
}

// The same of a width x height picture at (0, 0).
inline std::string pcxHeaderOfSize(int width, int height, int bytesPerLine, int version = 5) {
  return pcxHeader(
      PcxWindow{0, 0, static_cast<uint16_t>(width - 1), static_cast<uint16_t>(height - 1)},
      static_cast<uint16_t>(bytesPerLine), static_cast<uint8_t>(version));
}

}  // namespace testlib
