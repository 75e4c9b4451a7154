/*
 * Draws pixels, spans, line runs and filled rows straight into a screen of one byte per pixel.
 * Rows are found through driver.planarRows, so buildPlanarRows has to run first. Drawing routines
 * take the raster operation and colour from the driver state once per call, then pass through plot
 * or spanOnRow, where the 8 by 8 pattern decides which pixels change. Coordinates are used as
 * given, so callers must clip them to the screen.
 */
#include "graphics/planar_device.h"

#include <bit>
#include <cstring>

#include "graphics/driver_state.h"
#include "graphics/raster_op.h"

namespace vistel {
namespace {

constexpr uint8_t kSolidRow = 0xFF;
static_assert(std::endian::native == std::endian::little);

uint8_t foregroundByte() {
  return static_cast<uint8_t>(driver.draw.foreground);
}

// Eight pixels as one 64-bit word: the pixel at the lowest address is the
// low byte on the little-endian hosts we build for.
constexpr uint64_t kEveryByte = 0x0101010101010101ull;

// The byte mask of a pattern row for an aligned group of eight pixels:
// pattern bit 7 (x mod 8 = 0) selects the lowest byte.
uint64_t patternMask(uint8_t patternRow) {
  // For example, pattern row 0x81 gives 0xFF000000000000FF: the first and last pixels of the
  // group.
  uint64_t mask = 0;
  for (int i = 0; i < 8; ++i) {
    if ((patternRow >> (7 - i)) & 1) mask |= uint64_t{0xFF} << (8 * i);
  }
  return mask;
}

// Single pixels lead up to a column divisible by 8, whole words follow, and single pixels finish.
// The word mask fits only groups starting at such a column. With left 3 and right 20, columns 3 to
// 7 go singly, 8 to 15 as a word and 16 to 20 singly.
template <int16_t Op>
void spanWithOp(uint8_t* row, int16_t left, int16_t right, uint8_t patternRow, uint8_t c) {
  int x = left;
  const int last = right;
  const auto onePixel = [&](int px) {
    if ((patternRow >> (7 - (px & 7))) & 1) row[px] = applyRasterOp(Op, row[px], c);
  };
  for (; x <= last && (x & 7) != 0; ++x)
    onePixel(x);
  if (x + 7 <= last) {
    const uint64_t mask = patternRow == kSolidRow ? ~uint64_t{0} : patternMask(patternRow);
    // The multiplication copies the colour into all eight bytes: 5 becomes 0x0505050505050505.
    const uint64_t colour = c * kEveryByte;
    for (; x + 7 <= last; x += 8) {
      uint64_t old;
      std::memcpy(&old, row + x, sizeof old);
      // One operation can serve eight pixels because it is bitwise, so nothing carries between
      // bytes. Bytes outside the mask keep their old value.
      const uint64_t changed = (old & ~mask) | (applyRasterOp(Op, old, colour) & mask);
      std::memcpy(row + x, &changed, sizeof changed);
    }
  }
  for (; x <= last; ++x)
    onePixel(x);
}

void spanOnRow(int16_t left, int16_t right, int16_t y, int16_t op, uint8_t c) {
  uint8_t* row = driver.planarRows[y];
  const uint8_t patternRow = driver.draw.pattern[y & 7];
  if (patternRow == 0) return;
  switch (op) {
    case RopCopy:
      // A solid row is stored whole, without reading the old pixels.
      if (patternRow == kSolidRow) {
        // Right must be at least left - 1, since the count becomes unsigned.
        std::memset(row + left, c, static_cast<size_t>(right - left + 1));
      } else {
        spanWithOp<RopCopy>(row, left, right, patternRow, c);
      }
      break;
    case RopAnd:
      spanWithOp<RopAnd>(row, left, right, patternRow, c);
      break;
    case RopOr:
      spanWithOp<RopOr>(row, left, right, patternRow, c);
      break;
    default:
      spanWithOp<RopXor>(row, left, right, patternRow, c);
      break;
  }
}

void plot(int16_t x, int16_t y, int16_t op, uint8_t c) {
  if (!patternBit(x, y)) return;
  uint8_t& p = driver.planarRows[y][x];
  p = applyRasterOp(op, p, c);
}

}  // namespace

// Only pointers are stored, so the table must be rebuilt if the pixel buffer moves.
void buildPlanarRows(uint8_t* pixels) {
  for (int y = 0; y < pc::ScreenMemory::kHeight; ++y) {
    driver.planarRows[y] = pixels + y * pc::ScreenMemory::kWidth;
  }
}

void planarSetPixel(int16_t x, int16_t y) {
  plot(x, y, effectiveRasterOp(), foregroundByte());
}

void planarSetTwoPixels(int16_t xa, int16_t xb, int16_t y) {
  const int16_t op = effectiveRasterOp();
  plot(xa, y, op, foregroundByte());
  // Plotting the same pixel twice under XOR would bring the old value back.
  if (xb != xa) plot(xb, y, op, foregroundByte());
}

Color planarReadPixel(int16_t x, int16_t y) {
  return driver.planarRows[y][x];
}

void planarHorizontalSpan(int16_t left, int16_t right, int16_t y) {
  spanOnRow(left, right, y, effectiveRasterOp(), foregroundByte());
}

void planarVerticalSpan(int16_t x, int16_t top, int16_t bottom) {
  const int16_t op = effectiveRasterOp();
  const uint8_t c = foregroundByte();
  for (int16_t y = top; y <= bottom; ++y)
    plot(x, y, op, c);
}

// Steps along the major axis for each pixel and along the minor one when the error is not
// negative. With err 0, inc1 4, inc2 -4, yStep 1, count 5 and enough minorRoom, a shallow run from
// (0, 0) plots (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
void planarLineRun(const LineRun& run) {
  const int16_t op = effectiveRasterOp();
  const uint8_t c = foregroundByte();
  // Copies: the pixel writes below could alias the run's fields.
  const bool steep = run.steep;
  const int16_t yStep = run.yStep;
  const int16_t count = run.count;
  const int16_t inc1 = run.inc1;
  const int16_t inc2 = run.inc2;
  int16_t x = run.x;
  int16_t y = run.y;
  int16_t minorRoom = run.minorRoom;
  int32_t e = run.err;
  for (int16_t i = 0; i < count; ++i) {
    plot(x, y, op, c);
    if (i + 1 == count) break;
    if (steep) {
      y = static_cast<int16_t>(y + yStep);
    } else {
      ++x;
    }
    if (e < 0) {
      e += inc1;
    } else {
      // The minor coordinate leaves the clip: every later pixel is outside too.
      if (minorRoom == 0) break;
      --minorRoom;
      if (steep) {
        ++x;
      } else {
        y = static_cast<int16_t>(y + yStep);
      }
      e += inc2;
    }
  }
}

void planarFillRows(int16_t left, int16_t right, int16_t firstRow, int16_t rows) {
  const int16_t op = effectiveRasterOp();
  const uint8_t c = foregroundByte();
  // The row limit is computed as int, so it cannot wrap at 16 bits; zero or negative rows draw
  // nothing.
  for (int16_t y = firstRow; y < firstRow + rows; ++y)
    spanOnRow(left, right, y, op, c);
}

}  // namespace vistel
