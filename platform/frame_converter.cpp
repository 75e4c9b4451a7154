/*
 * Turns the screen's one-byte pixels into 32-bit colours and finds which parts need sending again.
 * A 16-entry lookup is built from the palette registers and the DAC, and every conversion then
 * reads pixels through such a table. FrameConverter keeps its table until the palette version
 * changes, while convertFrame builds a new one at each call. changedAreas compares two screens and
 * yields areas in the form convertScaled takes; convertShrunk always draws the whole screen.
 */
#include "platform/frame_converter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/video_bios.h"

namespace pc {
namespace {

constexpr uint8_t kPixelMask = 0x0F;
constexpr uint8_t kDacIndexMask = 0x3F;
constexpr int kWidth = ScreenMemory::kWidth;
constexpr int kHeight = ScreenMemory::kHeight;
constexpr int kPixels = kWidth * kHeight;

// 6-bit DAC level to 8 bits: 0 -> 0, 63 -> 255, the high bits repeated below.
constexpr uint32_t widen(uint8_t level) {
  // Level 32 gives 128 | 2 = 130. A level above 63 would exceed 8 bits and spill into the
  // neighbouring colour in pixelColour.
  return static_cast<uint32_t>(level << 2 | level >> 4);
}

void buildLookup(const VideoBios& video, ColourLookup& lookup) {
  for (int i = 0; i < 16; ++i)
    lookup[i] = pixelColour(video, static_cast<uint8_t>(i));
}

void applyLookup(const VideoBios& video, const ColourLookup& lookup, uint32_t* out) {
  const uint8_t* pixels = video.screen().data();
  for (int i = 0; i < kPixels; ++i)
    out[i] = lookup[pixels[i] & kPixelMask];
}

// The first column at or after x where rows a and b differ, or kWidth.
int firstDifference(const uint8_t* a, const uint8_t* b, int x) {
  // Equal pixels are skipped eight at a time, and the byte loop then finds the exact column. With
  // the first difference at column 13, the block at 0 matches, the block at 8 does not, and x
  // steps from 8 to 13. memcpy allows rows at any alignment.
  for (; x + 8 <= kWidth; x += 8) {
    uint64_t wa, wb;
    std::memcpy(&wa, a + x, 8);
    std::memcpy(&wb, b + x, 8);
    if (wa != wb) break;
  }
  while (x < kWidth && a[x] == b[x])
    ++x;
  return x;
}

// One past the last column where rows a and b differ; they differ somewhere.
int lastDifference(const uint8_t* a, const uint8_t* b) {
  // The same search from the right, with x one past the pixels still in question. If column 13 is
  // the last to differ, x drops to 16 by blocks, then to 14 by bytes.
  int x = kWidth;
  for (; x >= 8; x -= 8) {
    uint64_t wa, wb;
    std::memcpy(&wa, a + x - 8, 8);
    std::memcpy(&wb, b + x - 8, 8);
    if (wa != wb) break;
  }
  while (x > 0 && a[x - 1] == b[x - 1])
    --x;
  return x;
}

}  // namespace

uint32_t pixelColour(const VideoBios& video, uint8_t pixel) {
  const DacEntry e = video.dac(video.paletteRegister(pixel & kPixelMask) & kDacIndexMask);
  return widen(e.red) << 16 | widen(e.green) << 8 | widen(e.blue);
}

void convertFrame(const VideoBios& video, uint32_t* out) {
  std::array<uint32_t, 16> lookup;
  buildLookup(video, lookup);
  applyLookup(video, lookup, out);
}

void FrameConverter::convert(const VideoBios& video, uint32_t* out) {
  applyLookup(video, lookup(video), out);
}

const ColourLookup& FrameConverter::lookup(const VideoBios& video) {
  // valid_ forces the first build, since the initial paletteVersion_ of 0 could equal the video's
  // own version.
  if (!valid_ || paletteVersion_ != video.paletteVersion()) {
    buildLookup(video, lookup_);
    paletteVersion_ = video.paletteVersion();
    valid_ = true;
  }
  return lookup_;
}

std::vector<ScreenArea> changedAreas(const uint8_t* before, const uint8_t* now) {
  std::vector<ScreenArea> areas;
  for (int y = 0; y < kHeight; ++y) {
    const uint8_t* a = before + y * kWidth;
    const uint8_t* b = now + y * kWidth;
    if (std::memcmp(a, b, kWidth) == 0) continue;
    const int x1 = firstDifference(a, b, 0);
    const int x2 = lastDifference(a, b);
    // The difference is the number of unchanged rows in between. After an area with y2 = 10, a
    // change in row 17 leaves 7 such rows and joins it; one in row 18 leaves 8 and starts a new
    // area.
    if (!areas.empty() && y - areas.back().y2 < kAreaJoinRows) {
      ScreenArea& last = areas.back();
      last.x1 = std::min(last.x1, x1);
      last.x2 = std::max(last.x2, x2);
      last.y2 = y + 1;
    } else {
      areas.push_back(ScreenArea{x1, y, x2, y + 1});
    }
  }
  if (areas.size() > kMaxChangedAreas) areas.assign(1, ScreenArea{0, 0, kWidth, kHeight});
  return areas;
}

namespace {

// One row of an area, each pixel written `Scale` times; a fixed count lets
// the compiler unroll the copies.
template <int Scale>
void scaleRow(const uint8_t* src, int x1, int x2, const ColourLookup& colours, uint32_t* out) {
  for (int x = x1; x < x2; ++x) {
    const uint32_t colour = colours[src[x] & kPixelMask];
    for (int i = 0; i < Scale; ++i)
      *out++ = colour;
  }
}

// Doubling, the common case: each pixel is one 64-bit store.
template <>
void scaleRow<2>(const uint8_t* src, int x1, int x2, const ColourLookup& colours, uint32_t* out) {
  std::array<uint64_t, 16> pairs;
  // Both halves hold the same colour, so the host's byte order does not matter.
  for (size_t i = 0; i < pairs.size(); ++i)
    pairs[i] = uint64_t{colours[i]} << 32 | colours[i];
  for (int x = x1; x < x2; ++x, out += 2)
    std::memcpy(out, &pairs[src[x] & kPixelMask], sizeof(uint64_t));
}

void scaleRowAny(const uint8_t* src, int x1, int x2, const ColourLookup& colours, int scale,
                 uint32_t* out) {
  switch (scale) {
    case 1:
      return scaleRow<1>(src, x1, x2, colours, out);
    case 2:
      return scaleRow<2>(src, x1, x2, colours, out);
    case 3:
      return scaleRow<3>(src, x1, x2, colours, out);
    case 4:
      return scaleRow<4>(src, x1, x2, colours, out);
    default:
      for (int x = x1; x < x2; ++x)
        out = std::fill_n(out, scale, colours[src[x] & kPixelMask]);
  }
}

}  // namespace

void convertScaled(const uint8_t* screen, const ColourLookup& colours, const ScreenArea& area,
                   int scale, uint8_t* dest, int pitch) {
  const size_t rowBytes = static_cast<size_t>(area.x2 - area.x1) * scale * sizeof(uint32_t);
  for (int y = area.y1; y < area.y2; ++y) {
    // dest stands for screen pixel (0, 0), not the corner of the area, so the area's own offset is
    // added here. At scale 2, pixel (10, 5) starts at row 10, byte 80.
    uint8_t* first = dest + static_cast<std::ptrdiff_t>(y) * scale * pitch +
                     static_cast<std::ptrdiff_t>(area.x1) * scale * sizeof(uint32_t);
    scaleRowAny(screen + y * kWidth, area.x1, area.x2, colours, scale,
                reinterpret_cast<uint32_t*>(first));
    // The other rows of the magnified pixels repeat the first.
    for (int i = 1; i < scale; ++i)
      std::memcpy(first + static_cast<std::ptrdiff_t>(i) * pitch, first, rowBytes);
  }
}

void convertShrunk(const uint8_t* screen, const ColourLookup& colours, double scale, int width,
                   int height, uint8_t* dest, int pitch) {
  // The column mapping is the same for every row, so its divisions are done once. A negative width
  // gives an empty table, and the loops then write nothing.
  std::vector<int> column(static_cast<size_t>(std::max(width, 0)));
  // At scale 0.5, window column 3 shows screen column 6. The clamp keeps a window wider than the
  // shrunk screen on the last column: x = 320 would give 640 and is held at 639.
  for (int x = 0; x < width; ++x)
    column[x] = std::min(static_cast<int>(std::floor(x / scale)), kWidth - 1);
  for (int y = 0; y < height; ++y) {
    const int sy = std::min(static_cast<int>(std::floor(y / scale)), kHeight - 1);
    const uint8_t* src = screen + sy * kWidth;
    auto* out = reinterpret_cast<uint32_t*>(dest + static_cast<std::ptrdiff_t>(y) * pitch);
    for (int x = 0; x < width; ++x)
      out[x] = colours[src[column[x]] & kPixelMask];
  }
}

}  // namespace pc
