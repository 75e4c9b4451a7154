#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pc {

// A picture of width x height pixels of 0x00RRGGBB, top row first.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// Reads a PNG file of any kind as 8-bit RGB; transparent and translucent
// pixels are laid over white. Nothing, with the reason in error, when the
// file cannot be read, is not a PNG, or has more than maxPixels pixels.
std::optional<RgbPicture> readPng(const std::string& hostPath, int64_t maxPixels,
                                  std::string& error);

}  // namespace pc
