#include "graphics/planar_device.h"

#include <cstring>

#include "graphics/raster_op.h"

namespace {

constexpr uint8_t kSolidRow = 0xFF;

uint8_t foregroundByte() {
  return static_cast<uint8_t>(drawState.foreground);
}

template <int16_t Op>
void spanWithOp(uint8_t* row, int16_t left, int16_t right, uint8_t patternRow, uint8_t c) {
  if (patternRow == kSolidRow) {
    for (int16_t x = left; x <= right; ++x)
      row[x] = applyRasterOp(Op, row[x], c);
    return;
  }
  for (int16_t x = left; x <= right; ++x) {
    if ((patternRow >> (7 - (x & 7))) & 1) row[x] = applyRasterOp(Op, row[x], c);
  }
}

void spanOnRow(int16_t left, int16_t right, int16_t y, int16_t op, uint8_t c) {
  uint8_t* row = planarRows[y];
  const uint8_t patternRow = drawState.pattern[y & 7];
  if (patternRow == 0) return;
  switch (op) {
    case RopCopy:
      // A solid row is stored whole, without reading the old pixels.
      if (patternRow == kSolidRow) {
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
  uint8_t& p = planarRows[y][x];
  p = applyRasterOp(op, p, c);
}

}  // namespace

void buildPlanarRows(uint8_t* pixels) {
  for (int y = 0; y < pc::ScreenMemory::kHeight; ++y) {
    planarRows[y] = pixels + y * pc::ScreenMemory::kWidth;
  }
}

void planarSetPixel(int16_t x, int16_t y) {
  plot(x, y, effectiveRasterOp(), foregroundByte());
}

void planarSetTwoPixels(int16_t xa, int16_t xb, int16_t y) {
  const int16_t op = effectiveRasterOp();
  plot(xa, y, op, foregroundByte());
  if (xb != xa) plot(xb, y, op, foregroundByte());
}

Color planarReadPixel(int16_t x, int16_t y) {
  return planarRows[y][x];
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

void planarLineRun(int16_t x, int16_t y, int16_t count, int16_t err, int16_t inc1, int16_t inc2,
                   int16_t yStep, int16_t minorRoom, bool steep) {
  const int16_t op = effectiveRasterOp();
  const uint8_t c = foregroundByte();
  int32_t e = err;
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
  for (int16_t y = firstRow; y < firstRow + rows; ++y)
    spanOnRow(left, right, y, op, c);
}
