/*
 * Captures screen areas into Images and draws them back, cut to the clip. An Image's row layout is
 * not stored: it is worked out from its rect and the open device's kind, so the rect must keep
 * describing the pixels that follow it. allocImage makes the block, getImage fills it through the
 * device's saveBlock, and putImage returns it through restoreBlock. drawImageKeyed instead reads
 * four-plane pixels one at a time to leave out one colour.
 */
#include "graphics/image.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "graphics/device_ops.h"
#include "graphics/driver_state.h"
#include "graphics/primitives.h"
#include "platform/heap.h"

namespace vistel {
namespace {

constexpr int32_t kMaxImageBytes = INT32_MAX;

int32_t roundUpToEven(int32_t n) {
  return n + (n & 1);
}

// The Rect's coordinates are 16-bit; the arithmetic below is done in 32 bits
// so that no edge of the 16-bit range overflows.
Rect destinationRect(int16_t x, int16_t y, const Image* image) {
  const int32_t x2 = int32_t{x} + image->rect.x2 - image->rect.x1;
  const int32_t y2 = int32_t{y} + image->rect.y2 - image->rect.y1;
  const Rect& clip = driver.draw.clipRect;
  Rect out{std::max(x, clip.x1), std::max(y, clip.y1),
           static_cast<int16_t>(std::min<int32_t>(x2, clip.x2)),
           static_cast<int16_t>(std::min<int32_t>(y2, clip.y2))};
  // Turns any empty overlap into the zero Rect, so that the callers draw nothing.
  if (out.isEmpty()) out = Rect{};
  return out;
}

}  // namespace

ImageLayout planarImageLayout(const Rect& r) {
  if (r.isEmpty()) return {};
  // Counts the bytes touched, not width / 8: x1 = 5, x2 = 18 covers bytes 0 to 2, so 3, rounded up
  // to 4. The same width can need more bytes at another x1.
  const int32_t bytes = ((r.x2 - 1) >> 3) - (r.x1 >> 3) + 1;
  return {kPlanarImagePlanes, roundUpToEven(bytes)};
}

ImageLayout linearImageLayout(const Rect& r) {
  if (r.isEmpty()) return {};
  return {kLinearImagePlanes, roundUpToEven(int32_t{r.x2} - r.x1)};
}

ImageLayout imageLayout(const Rect& r) {
  return driver.draw.linear ? linearImageLayout(r) : planarImageLayout(r);
}

// On a planar device, a Rect 13 wide and 10 high at x1 = 5 takes 10 + 10 * (4 * 4) = 170 bytes.
uint32_t imageSize(const Rect& r) {
  if (r.isEmpty()) return 0;
  const ImageLayout layout = imageLayout(r);
  // At most 65535 rows of 65536 bytes: fits in 32 bits.
  return kImageHeaderSize +
         static_cast<uint32_t>(r.y2 - r.y1) * static_cast<uint32_t>(layout.rowBytes());
}

Image* allocImage(const Rect& r) {
  const uint32_t size = imageSize(r);
  if (size == 0 || size > static_cast<uint32_t>(kMaxImageBytes)) return nullptr;
  if (size > pc::heap::freeMemory()) return nullptr;
  auto* block = new (std::nothrow) uint8_t[size];
  if (block == nullptr) return nullptr;
  // Builds only the header in place; the rows stay uninitialised until something fills them.
  auto* image = new (block) Image;
  image->rect = r;
  image->deviceId = driver.draw.device.deviceId;
  return image;
}

void freeImage(Image* image) {
  if (image == nullptr) return;
  delete[] reinterpret_cast<uint8_t*>(image);
}

Color imagePixel(const Image* image, int32_t dx, int32_t dy) {
  const Rect& r = image->rect;
  const ImageLayout layout = planarImageLayout(r);
  // Bits count from the byte boundary at or before rect.x1. With x1 = 5 and dx = 4, bit is 9: byte
  // 1, shift 6.
  const int32_t bit = (r.x1 & 7) + dx;
  const uint8_t* plane0 = imageRows(image) + ptrdiff_t{dy} * layout.rowBytes() + (bit >> 3);
  const int shift = 7 - (bit & 7);
  Color v = 0;
  for (int p = 0; p < kPlanarImagePlanes; ++p) {
    // Plane p supplies bit p of the value, so the result lies in 0..15.
    v = static_cast<Color>(v | (((plane0[p * layout.planeRowBytes] >> shift) & 1) << p));
  }
  return v;
}

void getImage(const Rect& r, Image* image) {
  if (image == nullptr) return;
  image->deviceId = driver.draw.device.deviceId;
  Rect cut;
  if (!intersect(r, driver.draw.screenRect, cut)) {
    image->rect = Rect{};
    return;
  }
  // The rows are laid out for the cut Rect, so the header has to hold that and not r.
  image->rect = cut;
  if (driver.ops.saveBlock == nullptr) return;
  driver.ops.saveBlock(cut.x1, static_cast<int16_t>(cut.x2 - 1), cut.y1, cut.height(),
                       imageRows(image));
}

void putImage(int16_t x, int16_t y, const Image* image) {
  // The device decides the row layout, so an Image from another device would be read wrongly.
  if (image == nullptr || image->deviceId != driver.draw.device.deviceId) return;
  const Rect dest = destinationRect(x, y, image);
  if (dest.isEmpty() || driver.ops.restoreBlock == nullptr) return;
  const ImageLayout layout = imageLayout(image->rect);
  // Source columns count from bit 7 of each plane row's byte 0. The whole rows
  // and bytes skipped are taken off the pointer so the offsets stay small.
  const int32_t pixelsPerByte = driver.draw.linear ? 1 : 8;
  const int32_t firstColumn = driver.draw.linear ? 0 : (image->rect.x1 & 7);
  // On a planar device, x1 = 5 drawn at x = -10 with the clip starting at 0 gives 5 + 10 = 15:
  // skip one byte and start at column 7 of the next.
  const int32_t column = firstColumn + (dest.x1 - x);
  const uint8_t* src =
      imageRows(image) + ptrdiff_t{dest.y1 - y} * layout.rowBytes() + column / pixelsPerByte;
  driver.ops.restoreBlock(ImageBlock{dest.x1, static_cast<int16_t>(dest.x2 - 1), dest.y1,
                                     dest.height(), src,
                                     static_cast<int16_t>(column % pixelsPerByte), 0,
                                     static_cast<int16_t>(layout.planeRowBytes), layout.planes});
}

void putImageAtOrigin(const Image* image) {
  if (image == nullptr) return;
  putImage(image->rect.x1, image->rect.y1, image);
}

void drawImageKeyed(int16_t x, int16_t y, const Image* image, Color key) {
  if (image == nullptr) return;
  // setColor below changes the foreground for each new value; the saver puts the caller's colour
  // back on return.
  DrawStateSaver saver;
  const Rect dest = destinationRect(x, y, image);
  for (int32_t Y = dest.y1; Y < dest.y2; ++Y) {
    for (int32_t X = dest.x1; X < dest.x2; ++X) {
      const Color v = imagePixel(image, X - x, Y - y);
      // Pixel values are 0..15, so a key outside that range leaves nothing out.
      if (v == key) continue;
      setColor(v);
      putPixel(static_cast<int16_t>(X), static_cast<int16_t>(Y));
    }
  }
}

}  // namespace vistel
