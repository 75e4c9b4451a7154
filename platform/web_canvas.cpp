/*
 * Converts the emulated screen's palette-indexed pixels to RGBA and puts on the page's canvas just
 * the areas that differ from the last presentation. shown_ keeps the indexed screen and frame_ its
 * converted pixels, and both are brought up to date before a put. A changed palette or a blanked
 * canvas calls for a full repaint instead. The same class sizes the canvas and maps window points
 * back to screen pixels.
 */
#include "platform/web_canvas.h"

#include <cmath>
#include <cstring>

#include "platform/machine.h"
#include "platform/web_host.h"

namespace pc {
namespace {

constexpr int kWidth = ScreenMemory::kWidth;
constexpr int kHeight = ScreenMemory::kHeight;
constexpr uint32_t kOpaque = 0xFF000000u;

// 0x00RRGGBB to the bytes R, G, B, A of a canvas's ImageData.
uint32_t canvasPixel(uint32_t rgb) {
  // WebAssembly is little-endian, so red goes in the lowest byte: 0x00FF8000 becomes 0xFF0080FF,
  // in memory FF 80 00 FF.
  return kOpaque | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

}  // namespace

WebCanvas::WebCanvas()
    : frame_(static_cast<size_t>(kWidth) * kHeight, kOpaque),
      shown_(static_cast<size_t>(kWidth) * kHeight) {}

void WebCanvas::putAll() {
  convertScaled(shown_.data(), colours_, ScreenArea{0, 0, kWidth, kHeight}, 1,
                reinterpret_cast<uint8_t*>(frame_.data()), kWidth * 4);
  nuvra_host_put(frame_.data(), 0, 0, kWidth, kHeight);
  repaintNeeded_ = false;
}

void WebCanvas::present(const Machine& machine, bool visible) {
  if (!visible) {
    nuvra_host_blank();
    // The canvas no longer matches shown_, so comparing against it would miss pixels that did not
    // change while hidden.
    repaintNeeded_ = true;
    return;
  }
  const VideoBios& video = machine.video();
  const ColourLookup& rgb = converter_.lookup(video);
  ColourLookup colours;
  for (size_t i = 0; i < colours.size(); ++i)
    colours[i] = canvasPixel(rgb[i]);
  // A palette change alters the look of pixels whose index stays the same, which changedAreas
  // cannot see from the indices.
  if (colours != colours_ || video.paletteVersion() != paletteVersion_) repaintNeeded_ = true;
  colours_ = colours;
  paletteVersion_ = video.paletteVersion();
  const uint8_t* screen = video.screen().data();
  if (repaintNeeded_) {
    std::memcpy(shown_.data(), screen, shown_.size());
    putAll();
    return;
  }
  // The comparison needs the old screen, so it must come before the copy that overwrites shown_.
  const std::vector<ScreenArea> areas = changedAreas(shown_.data(), screen);
  std::memcpy(shown_.data(), screen, shown_.size());
  for (const ScreenArea& a : areas) {
    convertScaled(shown_.data(), colours_, a, 1, reinterpret_cast<uint8_t*>(frame_.data()),
                  kWidth * 4);
    nuvra_host_put(frame_.data(), a.x1, a.y1, a.x2 - a.x1, a.y2 - a.y1);
  }
}

// The scale is chosen in device pixels, so that every screen pixel is the
// same whole number of them however the browser zooms.
void WebCanvas::fit() {
  double room[3] = {kWidth, kHeight, 1};
  nuvra_host_room(room);
  const double ratio = room[2] > 0 ? room[2] : 1;
  const Letterbox box = fitScreen(static_cast<int>(std::floor(room[0] * ratio)),
                                  static_cast<int>(std::floor(room[1] * ratio)));
  // The box is in device pixels, the page wants CSS pixels: 1280 wide at a ratio of 2 is set as
  // 640.
  nuvra_host_set_size(box.width / ratio, box.height / ratio);
}

void WebCanvas::screenPoint(double clientX, double clientY, int16_t& x, int16_t& y,
                            bool& inside) const {
  double rect[4] = {0, 0, kWidth, kHeight};
  nuvra_host_canvas_rect(rect);
  const double wx = clientX - rect[0], wy = clientY - rect[1];
  // Tested before any clamping; the right and bottom edges themselves count as outside.
  inside = wx >= 0 && wy >= 0 && wx < rect[2] && wy < rect[3];
  Letterbox box;
  box.scale = rect[2] > 0 ? rect[2] / kWidth : 1;
  box.width = static_cast<int>(rect[2]);
  box.height = static_cast<int>(rect[3]);
  int sx = 0, sy = 0;
  windowToScreen(box, static_cast<int>(std::floor(wx)), static_cast<int>(std::floor(wy)), sx, sy);
  x = static_cast<int16_t>(sx);
  y = static_cast<int16_t>(sy);
}

}  // namespace pc
