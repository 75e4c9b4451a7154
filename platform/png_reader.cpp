/*
 * Decodes a PNG with libpng's simplified API in two stages. The header is read first, so the size
 * can be checked against the caller's limit before pixel memory is allocated; then the rows are
 * decoded as packed RGB bytes and repacked into one 32-bit word per pixel. Each failure fills
 * error and returns nothing.
 */
#include "platform/png_reader.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace pc {
namespace {

constexpr int kBytesPerPixel = 3;
// Pixels with transparency are shown over this, as on a white page.
constexpr png_color kBackground = {255, 255, 255};

// Frees what libpng keeps for the picture on every way out.
struct PngImageCloser {
  png_image& image;
  ~PngImageCloser() { png_image_free(&image); }
};

}  // namespace

std::optional<RgbPicture> readPng(const std::string& hostPath, int64_t maxPixels,
                                  std::string& error) {
  png_image image;
  // libpng needs a zeroed structure with its version set before reading begins; zeroing also lets
  // the closer run after an early failure.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  const PngImageCloser closer{image};
  if (!png_image_begin_read_from_file(&image, hostPath.c_str())) {
    error = image.message[0] != '\0' ? image.message : "not a PNG file";
    return std::nullopt;
  }
  // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass the limit.
  if (image.width == 0 || image.height == 0 || int64_t{image.width} * image.height > maxPixels) {
    error =
        std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels is too large";
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(size_t{image.width} * image.height * kBytesPerPixel);
  if (!png_image_finish_read(&image, &kBackground, rgb.data(), 0, nullptr)) {
    error = image.message[0] != '\0' ? image.message : "cannot be decoded";
    return std::nullopt;
  }
  RgbPicture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.resize(size_t{image.width} * image.height);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    const uint8_t* p = rgb.data() + i * kBytesPerPixel;
    // Bytes 0x12, 0x34, 0x56 become 0x00123456.
    picture.pixels[i] = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  }
  return picture;
}

}  // namespace pc
