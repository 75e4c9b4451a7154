#include "graphics/planar_glyphs.h"

#include "graphics/driver_state.h"
#include "graphics/planar_device.h"
#include "graphics/raster_op.h"

namespace vistel {
namespace {

// Calls ink(x) for every destination column whose source bit is 1, walking
// the source a byte at a time so that blank stretches cost little.
template <typename Ink>
void forEachInkColumn(const uint8_t* srcRow, int srcColumn, int destLeft, int count, Ink ink) {
  int done = 0;
  while (done < count) {
    const int column = srcColumn + done;
    const int bit = column & 7;
    const int take = (8 - bit) < (count - done) ? (8 - bit) : (count - done);
    // The `take` bits of this byte starting at `bit`, moved to the top.
    const auto bits = static_cast<uint8_t>((srcRow[column >> 3] << bit) & (0xFF00 >> take));
    if (bits != 0) {
      for (int i = 0; i < take; ++i) {
        if (bits & (0x80 >> i)) ink(destLeft + done + i);
      }
    }
    done += take;
  }
}

}  // namespace

void planarGlyphBlit(const GlyphBlock& block) {
  // Copies: the pixel writes below could alias the block's fields.
  const int destLeft = block.destLeft;
  const int destTop = block.destTop;
  const int rows = block.rows;
  const int srcColumn = block.srcColumn;
  const int stride = block.stride;
  const uint8_t* bitmap = block.bitmap;
  const int count = block.destRight - destLeft + 1;
  if (count <= 0 || rows <= 0) return;
  const auto colour = static_cast<uint8_t>(driver.draw.foreground);
  const int16_t op = effectiveRasterOp();
  const bool plainCopy = op == RopCopy && driver.draw.patternIsSolid;
  for (int r = 0; r < rows; ++r) {
    const auto y = static_cast<int16_t>(destTop + r);
    uint8_t* dest = driver.planarRows[y];
    const uint8_t* src = bitmap + r * stride;
    if (plainCopy) {
      forEachInkColumn(src, srcColumn, destLeft, count, [&](int x) { dest[x] = colour; });
    } else {
      const uint8_t patternRow = driver.draw.pattern[y & 7];
      forEachInkColumn(src, srcColumn, destLeft, count, [&](int x) {
        if ((patternRow >> (7 - (x & 7))) & 1) dest[x] = applyRasterOp(op, dest[x], colour);
      });
    }
  }
}

}  // namespace vistel
