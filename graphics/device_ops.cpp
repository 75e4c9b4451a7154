/*
 * Fills driver.ops, the table of routines through which the primitives reach display memory.
 * fillDeviceOps first puts a routine that does nothing in every slot and then, for the planar
 * kind, replaces them with the planar ones. A slot added to DeviceOps needs an entry in both
 * steps.
 */
#include "graphics/device_ops.h"

#include "graphics/driver_state.h"
#include "graphics/planar_blocks.h"
#include "graphics/planar_device.h"
#include "graphics/planar_glyphs.h"

namespace vistel {
namespace {

// Device kind 3 has no drawing of its own: every slot does nothing.
void nullSetPixel(int16_t, int16_t) {}
void nullSetTwoPixels(int16_t, int16_t, int16_t) {}
// A read still has to answer something: colour 0.
Color nullReadPixel(int16_t, int16_t) {
  return 0;
}
void nullHorizontalSpan(int16_t, int16_t, int16_t) {}
void nullVerticalSpan(int16_t, int16_t, int16_t) {}
void nullLineRun(const LineRun&) {}
void nullFillRows(int16_t, int16_t, int16_t, int16_t) {}
// The destination buffer is left as it was.
void nullSaveBlock(int16_t, int16_t, int16_t, int16_t, uint8_t*) {}
void nullRestoreBlock(const ImageBlock&) {}
void nullGlyphBlit(const GlyphBlock&) {}

void fillNullOps(DeviceOps& ops) {
  ops.setPixel = nullSetPixel;
  ops.setTwoPixels = nullSetTwoPixels;
  ops.readPixel = nullReadPixel;
  ops.horizontalSpan = nullHorizontalSpan;
  ops.verticalSpan = nullVerticalSpan;
  ops.lineRun = nullLineRun;
  ops.fillRows = nullFillRows;
  ops.saveBlock = nullSaveBlock;
  ops.restoreBlock = nullRestoreBlock;
  ops.glyphBlit = nullGlyphBlit;
}

}  // namespace

void fillDeviceOps(int16_t kind) {
  // Start from routines that do nothing, so that a slot no kind provides is safe to call.
  fillNullOps(driver.ops);
  // Every other kind, kDeviceLinear256 included, keeps the empty routines.
  if (kind != kDevicePlanar16) return;
  // Takes driver.draw.pixels as it is now, so openDevice sets that pointer before it calls here.
  buildPlanarRows(driver.draw.pixels);
  driver.ops.setPixel = planarSetPixel;
  driver.ops.setTwoPixels = planarSetTwoPixels;
  driver.ops.readPixel = planarReadPixel;
  driver.ops.horizontalSpan = planarHorizontalSpan;
  driver.ops.verticalSpan = planarVerticalSpan;
  driver.ops.lineRun = planarLineRun;
  driver.ops.fillRows = planarFillRows;
  driver.ops.saveBlock = planarSaveBlock;
  driver.ops.restoreBlock = planarRestoreBlock;
  driver.ops.glyphBlit = planarGlyphBlit;
}

}  // namespace vistel
