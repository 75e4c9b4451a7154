#pragma once

#include <cstdint>
#include <memory>

#include "graphics/draw_state.h"
#include "graphics/rect.h"

namespace vistel {

// An Image is one contiguous block: this 10-byte header (little-endian words)
// followed by its rows, top row first. Each row holds, for each plane, the
// plane's bits of the pixels from the byte holding rect.x1 on, bit 7 leftmost,
// planeRowBytes bytes (rounded up to even). On the 256-colour device a row is
// one byte per pixel.
struct Image {
  Rect rect;  // where the pixels came from; (0, 0, width, height) for a picture
  int16_t deviceId = 0;
};

inline constexpr uint32_t kImageHeaderSize = 10;
inline constexpr int16_t kPlanarImagePlanes = 4;
inline constexpr int16_t kLinearImagePlanes = 1;
static_assert(sizeof(Image) == kImageHeaderSize, "the Image header is 10 bytes");

// Row layout of an Image of a Rect for a planar or a linear device.
struct ImageLayout {
  int16_t planes = 0;
  int32_t planeRowBytes = 0;
  int32_t rowBytes() const { return planes * planeRowBytes; }
};

ImageLayout planarImageLayout(const Rect& r);
ImageLayout linearImageLayout(const Rect& r);
// The layout the open device uses.
ImageLayout imageLayout(const Rect& r);

inline uint8_t* imageRows(Image* image) {
  return reinterpret_cast<uint8_t*>(image) + kImageHeaderSize;
}
inline const uint8_t* imageRows(const Image* image) {
  return reinterpret_cast<const uint8_t*>(image) + kImageHeaderSize;
}

// Value of the pixel (dx, dy) from the top-left of a four-plane image.
Color imagePixel(const Image* image, int32_t dx, int32_t dy);

// Bytes an Image of r takes on the open device; 0 for an empty Rect.
uint32_t imageSize(const Rect& r);
// A new block of imageSize(r) bytes with only the header set (rect r, the open
// device's id); null for an empty Rect or when the memory is not there.
Image* allocImage(const Rect& r);
void freeImage(Image* image);  // null is ignored

// Owns an Image of allocImage or loadPcx and frees it with freeImage.
struct ImageDeleter {
  void operator()(Image* image) const { freeImage(image); }
};
using ImagePtr = std::unique_ptr<Image, ImageDeleter>;

// Copies the screen (cut to screenRect, not to the clip) into image, whose
// block must have been made for r or a larger Rect.
void getImage(const Rect& r, Image* image);
// Draws image with its top-left pixel at (x, y) by the pixel rule; nothing when
// it was made under another device.
void putImage(int16_t x, int16_t y, const Image* image);
void putImageAtOrigin(const Image* image);
// Draws every pixel of a four-plane image whose value is not key, each in its
// own colour through putPixel; the drawing state is kept.
void drawImageKeyed(int16_t x, int16_t y, const Image* image, Color key);

}  // namespace vistel
