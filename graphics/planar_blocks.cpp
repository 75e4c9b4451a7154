#include "graphics/planar_blocks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#include "graphics/draw_state.h"
#include "graphics/driver_state.h"
#include "graphics/image.h"
#include "platform/screen_memory.h"

namespace vistel {

// Eight screen pixels are handled as one 64-bit word, pixel j in byte j.
static_assert(std::endian::native == std::endian::little, "pixel words assume little-endian");

namespace {

constexpr int kPixelsPerByte = 8;
constexpr uint64_t kLowBitOfEachByte = 0x0101010101010101ull;
// Moves bit 0 of byte j to bit 63 - j; the products never overlap, so the top
// byte of the product is the plane byte with pixel 0 in bit 7.
constexpr uint64_t kGatherMultiplier = 0x8040201008040201ull;
// Pixels decoded per pass of a restored row; the buffer lives on the stack
// because drawing allocates nothing.
constexpr int32_t kChunkPixels = 512;

constexpr std::array<uint64_t, 256> makeExpandTable() {
  std::array<uint64_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    uint64_t word = 0;
    for (int j = 0; j < kPixelsPerByte; ++j) {
      if (b & (0x80 >> j)) word |= uint64_t{1} << (8 * j);
    }
    table[b] = word;
  }
  return table;
}

// Plane byte b spread over eight pixels: byte j holds bit (7 - j) of b.
constexpr std::array<uint64_t, 256> kExpand = makeExpandTable();

int32_t screenStride() {
  return driver.draw.screenRect.x2;
}

uint8_t gatherPlane(uint64_t pixels, int plane) {
  return static_cast<uint8_t>((((pixels >> plane) & kLowBitOfEachByte) * kGatherMultiplier) >> 56);
}

// The eight screen pixels from column x on; columns off the screen count as 0.
uint64_t loadPixels(const uint8_t* row, int32_t x, int32_t width) {
  uint64_t word = 0;
  if (x + kPixelsPerByte <= width) {
    std::memcpy(&word, row + x, sizeof word);
    return word;
  }
  uint8_t bytes[kPixelsPerByte] = {};
  for (int32_t j = 0; j < kPixelsPerByte && x + j < width; ++j)
    bytes[j] = row[x + j];
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Decodes the plane bytes from byte first to byte last of one Image row into
// pixels, eight per byte.
void decodeBytes(const uint8_t* row, int32_t planeRowBytes, int planes, int32_t first, int32_t last,
                 uint8_t* out) {
  for (int32_t k = first; k <= last; ++k) {
    uint64_t word = 0;
    for (int p = 0; p < planes; ++p)
      word |= kExpand[row[p * planeRowBytes + k]] << p;
    std::memcpy(out + (k - first) * kPixelsPerByte, &word, sizeof word);
  }
}

template <typename Op>
void blendSpan(uint8_t* dst, const uint8_t* src, int32_t x, int32_t count, uint8_t patternRow,
               Op op) {
  for (int32_t i = 0; i < count; ++i) {
    const int32_t X = x + i;
    if ((patternRow >> (7 - (X & 7))) & 1) dst[i] = op(dst[i], src[i]);
  }
}

void drawSpan(uint8_t* dst, const uint8_t* src, int32_t x, int32_t count, int32_t y) {
  const int op = driver.draw.rasterOp & 3;
  if (op == RopCopy && driver.draw.patternIsSolid) {
    std::memcpy(dst, src, static_cast<size_t>(count));
    return;
  }
  const uint8_t patternRow = driver.draw.pattern[y & 7];
  switch (op) {
    case RopCopy:
      blendSpan(dst, src, x, count, patternRow, [](uint8_t, uint8_t c) { return c; });
      break;
    case RopAnd:
      blendSpan(dst, src, x, count, patternRow,
                [](uint8_t o, uint8_t c) { return static_cast<uint8_t>(o & c); });
      break;
    case RopOr:
      blendSpan(dst, src, x, count, patternRow,
                [](uint8_t o, uint8_t c) { return static_cast<uint8_t>(o | c); });
      break;
    default:
      blendSpan(dst, src, x, count, patternRow,
                [](uint8_t o, uint8_t c) { return static_cast<uint8_t>(o ^ c); });
      break;
  }
}

}  // namespace

void planarSaveBlock(int16_t left, int16_t right, int16_t firstRow, int16_t rows, uint8_t* dest) {
  const ImageLayout layout = planarImageLayout(makeRect(left, 0, right + 1, 1));
  const int32_t stride = screenStride();
  const int32_t width = driver.draw.screenRect.x2;
  const int32_t firstX = (left >> 3) * kPixelsPerByte;
  for (int32_t r = 0; r < rows; ++r) {
    const uint8_t* row = driver.draw.pixels + ptrdiff_t{firstRow + r} * stride;
    uint8_t* out = dest + ptrdiff_t{r} * layout.rowBytes();
    for (int32_t i = 0; i < layout.planeRowBytes; ++i) {
      const uint64_t pixels = loadPixels(row, firstX + i * kPixelsPerByte, width);
      for (int p = 0; p < layout.planes; ++p)
        out[p * layout.planeRowBytes + i] = gatherPlane(pixels, p);
    }
  }
}

void planarRestoreBlock(const ImageBlock& block) {
  // Copies: the pixel writes below could alias the block's fields.
  const int32_t destLeft = block.destLeft;
  const int32_t destTop = block.destTop;
  const int32_t rows = block.rows;
  const uint8_t* const src = block.src;
  const int32_t srcX = block.srcX;
  const int32_t srcY = block.srcY;
  const int32_t planeRowBytes = block.planeRowBytes;
  const int32_t width = block.destRight - destLeft + 1;
  const int32_t rowBytes = planeRowBytes * block.planes;
  const int usedPlanes = std::clamp<int>(block.planes, 0, kPlanarImagePlanes);
  uint8_t pixels[kChunkPixels + kPixelsPerByte];
  for (int32_t r = 0; r < rows; ++r) {
    const int32_t y = destTop + r;
    const uint8_t* srcRow = src + ptrdiff_t{srcY + r} * rowBytes;
    uint8_t* dstRow = driver.draw.pixels + ptrdiff_t{y} * screenStride() + destLeft;
    for (int32_t done = 0; done < width; done += kChunkPixels) {
      const int32_t count = std::min(kChunkPixels, width - done);
      const int32_t bit = srcX + done;
      decodeBytes(srcRow, planeRowBytes, usedPlanes, bit >> 3, (bit + count - 1) >> 3, pixels);
      drawSpan(dstRow + done, pixels + (bit & 7), destLeft + done, count, y);
    }
  }
}

}  // namespace vistel
