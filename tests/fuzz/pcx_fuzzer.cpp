// The PCX decoder over arbitrary bytes, and the picture it gives drawn on the
// headless screen: whole and keyed, at positions inside, across and far
// outside the screen, under a small clip.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "graphics/draw_state.h"
#include "graphics/image.h"
#include "graphics/pcx.h"
#include "graphics/primitives.h"
#include "testlib/memory_stream.h"

namespace fuzz {
namespace {

constexpr vistel::Rect kSmallClip{100, 80, 220, 150};
// Pixels compared after a plain copy at (0, 0), on a grid of this step.
constexpr int kSampleStep = 37;

// A plain copy at the origin shows the picture's own pixels.
void checkCopy(const vistel::Image* image) {
  vistel::resetClip();
  vistel::setRasterOp(vistel::RopCopy);
  vistel::putImage(0, 0, image);
  const int w = std::min<int>(image->rect.width(), fuzz::kScreen.x2);
  const int h = std::min<int>(image->rect.height(), fuzz::kScreen.y2);
  for (int y = 0; y < h; y += kSampleStep)
    for (int x = 0; x < w; x += kSampleStep)
      fuzz::check(vistel::getPixel(int16_t(x), int16_t(y)) == vistel::imagePixel(image, x, y),
                  "putImage shows another pixel than the picture holds");
}

void drawEverywhere(const vistel::Image* image, fuzz::ScreenWatch& watch) {
  const int16_t w = image->rect.width();
  const int16_t h = image->rect.height();
  const vistel::Point positions[] = {
      {0, 0},
      {int16_t(-w / 2), int16_t(-h / 2)},
      {int16_t(fuzz::kScreen.x2 - 1), int16_t(fuzz::kScreen.y2 - 1)},
      {INT16_MIN, INT16_MIN},
      {int16_t(INT16_MAX - 1), int16_t(INT16_MAX - 1)},
      {int16_t(kSmallClip.x1 - 3), int16_t(kSmallClip.y1 - 5)},
  };
  vistel::setClip(kSmallClip);
  watch.mark();
  for (const vistel::Point& p : positions) {
    vistel::setRasterOp(vistel::RopXor);
    vistel::putImage(p.x, p.y, image);
    vistel::setRasterOp(vistel::RopCopy);
    const vistel::Color foreground = vistel::getColor();
    vistel::drawImageKeyed(p.x, p.y, image, 0);
    vistel::drawImageKeyed(p.x, p.y, image, 15);
    fuzz::check(vistel::getColor() == foreground && vistel::getRasterOp() == vistel::RopCopy,
                "drawImageKeyed did not keep the drawing state");
  }
  fuzz::check(watch.onlyInsideChanged(kSmallClip), "a picture was drawn outside the clip");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepare();
  fuzz::RunBalance balance;
  testlib::MemoryStream stream(std::string(fuzz::asText(data, size)));
  fuzz::ScreenWatch watch;
  const vistel::ImagePtr image(vistel::loadPcx(stream));
  if (image != nullptr) {
    fuzz::check(image->rect.x1 == 0 && image->rect.y1 == 0 && !image->rect.isEmpty(),
                "a picture's rect does not start at the origin");
    checkCopy(image.get());
    drawEverywhere(image.get(), watch);
  }
  vistel::resetClip();
  return 0;
}

}  // namespace fuzz
