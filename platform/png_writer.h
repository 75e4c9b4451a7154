#pragma once

#include <cstdint>
#include <string>

namespace pc {

// Writes width x height pixels of 0x00RRGGBB as an 8-bit RGB PNG; false on failure.
bool writePng(const std::string& hostPath, const uint32_t* pixels, int width, int height);
// The current screen through the palette.
bool writeScreenPng(const std::string& hostPath);

}  // namespace pc
