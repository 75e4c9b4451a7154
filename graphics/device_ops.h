#pragma once

#include <cstdint>

#include "graphics/draw_state.h"

namespace vistel {

// A clipped Bresenham walk: `count` pixels from (x, y); err, inc1 and inc2 as
// in the line algorithm; yStep +1 or -1; minorRoom: steps the minor
// coordinate may still take before it leaves the clip.
struct LineRun {
  int16_t x = 0, y = 0;  // the first pixel
  int16_t count = 0;
  int16_t err = 0, inc1 = 0, inc2 = 0;
  int16_t yStep = 1;
  int16_t minorRoom = 0;
  bool steep = false;  // y is the major axis
};

// `rows` rows of an Image's pixels drawn at destination columns
// destLeft..destRight from destTop; the first source pixel is (srcX, srcY) of
// the Image rows at src, each row planeRowBytes bytes for each of its planes.
struct ImageBlock {
  int16_t destLeft = 0, destRight = 0, destTop = 0;  // destRight included
  int16_t rows = 0;
  const uint8_t* src = nullptr;
  int16_t srcX = 0, srcY = 0;
  int16_t planeRowBytes = 0, planes = 0;
};

// The 1 bits of a one-bit bitmap drawn at destination columns
// destLeft..destRight of `rows` rows from destTop; source columns start at
// srcColumn of the bitmap row at `bitmap`, rows `stride` bytes apart.
struct GlyphBlock {
  int16_t destLeft = 0, destRight = 0, destTop = 0;  // destRight included
  int16_t rows = 0;
  const uint8_t* bitmap = nullptr;
  int16_t srcColumn = 0;
  int16_t stride = 0;
};

// The routines that touch display memory, chosen by the device kind when a
// device opens. Every routine applies the pixel rule with the current state
// (clip already applied by the caller, pattern, raster op, foreground).
struct DeviceOps {
  void (*setPixel)(int16_t x, int16_t y) = nullptr;
  void (*setTwoPixels)(int16_t xa, int16_t xb, int16_t y) = nullptr;
  Color (*readPixel)(int16_t x, int16_t y) = nullptr;
  void (*horizontalSpan)(int16_t left, int16_t right, int16_t y) = nullptr;  // both included
  void (*verticalSpan)(int16_t x, int16_t top, int16_t bottom) = nullptr;    // both included
  void (*lineRun)(const LineRun& run) = nullptr;
  void (*fillRows)(int16_t left, int16_t right, int16_t firstRow, int16_t rows) = nullptr;
  // Copies screen columns left..right of `rows` rows from firstRow into planar
  // Image rows at dest (layout of the Image format), no raster op, no clip.
  void (*saveBlock)(int16_t left, int16_t right, int16_t firstRow, int16_t rows,
                    uint8_t* dest) = nullptr;
  // Draws the block by the pixel rule.
  void (*restoreBlock)(const ImageBlock& block) = nullptr;
  // Draws the block's 1 bits in the foreground.
  void (*glyphBlit)(const GlyphBlock& block) = nullptr;

  // The last raster op and colour given to the display, written again by
  // reinitDevice (1) after something else has used the display.
  int16_t functionSelect = 0;
  int16_t setReset = 0;
};

// Fills driver.ops for a device kind; kind 3 gets routines that do nothing.
void fillDeviceOps(int16_t kind);

}  // namespace vistel
