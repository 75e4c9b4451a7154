#include "graphics/display.h"

#include "graphics/device_ops.h"
#include "graphics/device_table.h"
#include "graphics/draw_state.h"
#include "graphics/driver_state.h"
#include "graphics/palette.h"
#include "platform/machine.h"

namespace vistel {
namespace {

constexpr uint8_t kModeNumberMask = 0xFF;

// The emulated PC has no Tseng chip to probe, so the variant is unknown (0).
int16_t probeChipVariant() {
  return 0;
}

}  // namespace

int16_t openDevice(int16_t deviceId) {
  const VideoDevice* entry = findDevice(deviceId);
  if (entry == nullptr) return -1;
  DisplayMemory& g = driver.display;
  pc::VideoBios& video = pc::machine().video();

  driver.draw.device = *entry;
  if (!g.everOpened) {
    g.everOpened = true;
    g.firstBiosMode = static_cast<int16_t>(video.currentMode() & kModeNumberMask);
  } else if (g.paletteSaved) {
    restorePalette(g.savedPalette);
    g.paletteSaved = false;
  }

  driver.draw.linear = entry->colors == 256 && entry->planes == 1;
  driver.draw.bytesPerRow =
      driver.draw.linear ? entry->width : static_cast<int16_t>(entry->width / kBitsPerPlaneByte);
  driver.draw.chipVariant = entry->kind == kDeviceLinear256 ? probeChipVariant() : 0;
  driver.draw.pixels = video.screen().data();

  video.setMode(static_cast<uint8_t>(entry->biosMode));
  reinitDevice(false);
  fillDeviceOps(entry->kind);

  driver.draw.screenRect = Rect{0, 0, entry->width, entry->height};
  driver.draw.colorMask = static_cast<uint16_t>(entry->colors - 1);
  driver.draw.clipRect = driver.draw.screenRect;
  resetState();
  driver.draw.currentFont = nullptr;

  savePalette(g.savedPalette);
  g.paletteSaved = true;
  return 0;
}

void closeDevice() {
  DisplayMemory& g = driver.display;
  if (!g.everOpened) return;
  restorePalette(g.savedPalette);
  g.paletteSaved = false;
  pc::machine().video().setMode(static_cast<uint8_t>(g.firstBiosMode));
}

int16_t currentDeviceId() {
  return driver.draw.device.deviceId;
}

void reinitDevice(bool keep) {
  // The emulated display has no registers to program: the drawing routines
  // read the raster op and colour from the drawing state. What remains is the
  // remembered pair, reset when not kept.
  if (!keep) {
    driver.ops.functionSelect = 0;
    driver.ops.setReset = 0;
  }
}

DisplayKind detectDisplay() {
  const pc::DisplayCombination dc = pc::machine().video().readDisplayCombination();
  if (dc.status != pc::kDisplayCombinationSupported) return DisplayOther;
  if (dc.active == pc::kDisplayVgaColor || dc.alternate == pc::kDisplayVgaColor) {
    return DisplayVgaColor;
  }
  if (dc.active == pc::kDisplayVgaMono || dc.alternate == pc::kDisplayVgaMono) {
    return DisplayVgaMono;
  }
  return DisplayOther;
}

}  // namespace vistel
