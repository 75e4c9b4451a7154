#include "graphics/device_ops.h"

#include "graphics/planar_blocks.h"
#include "graphics/planar_device.h"
#include "graphics/planar_glyphs.h"

namespace vistel {
namespace {

// Device kind 3 has no drawing of its own: every slot does nothing.
void nullSetPixel(int16_t, int16_t) {}
void nullSetTwoPixels(int16_t, int16_t, int16_t) {}
Color nullReadPixel(int16_t, int16_t) {
  return 0;
}
void nullHorizontalSpan(int16_t, int16_t, int16_t) {}
void nullVerticalSpan(int16_t, int16_t, int16_t) {}
void nullLineRun(int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, bool) {}
void nullFillRows(int16_t, int16_t, int16_t, int16_t) {}
void nullSaveBlock(int16_t, int16_t, int16_t, int16_t, uint8_t*) {}
void nullRestoreBlock(int16_t, int16_t, int16_t, int16_t, const uint8_t*, int16_t, int16_t, int16_t,
                      int16_t) {}
void nullGlyphBlit(int16_t, int16_t, int16_t, int16_t, const uint8_t*, int16_t, int16_t) {}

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
  fillNullOps(deviceOps);
  if (kind != kDevicePlanar16) return;
  buildPlanarRows(drawState.pixels);
  deviceOps.setPixel = planarSetPixel;
  deviceOps.setTwoPixels = planarSetTwoPixels;
  deviceOps.readPixel = planarReadPixel;
  deviceOps.horizontalSpan = planarHorizontalSpan;
  deviceOps.verticalSpan = planarVerticalSpan;
  deviceOps.lineRun = planarLineRun;
  deviceOps.fillRows = planarFillRows;
  deviceOps.saveBlock = planarSaveBlock;
  deviceOps.restoreBlock = planarRestoreBlock;
  deviceOps.glyphBlit = planarGlyphBlit;
}

}  // namespace vistel
