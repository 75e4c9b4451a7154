#pragma once

#include <string>

namespace nuvrabook {

// Writes the whole 640 x 480 screen through the palette, without the mouse
// pointer: as binary PPM when the path ends in ".ppm", as PNG otherwise.
bool writeScreenShot(const std::string& hostPath);

}  // namespace nuvrabook
