// Text speed: a full 640 x 480 screen of wrapped Italian prose in the 14-pixel
// interface font, laid out by a TextBlock, plain and bold; and the layout alone.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/open_screen.h"
#include "graphics/display.h"
#include "graphics/draw_state.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "graphics/graphics_port.h"
#include "graphics/text_block.h"
#include "platform/machine.h"

namespace bench {
namespace {

// About 30 lines of 16 pixels: more text than the screen holds, so every
// row of the screen gets a line.
std::string screenOfText() {
  const std::string paragraph =
      "Nel mezzo del cammin di nostra vita mi ritrovai per una selva oscura, "
      "ch\x82 la diritta via era smarrita. Ahi quanto a dir qual era \x8a cosa dura "
      "esta selva selvaggia e aspra e forte che nel pensier rinova la paura! ";
  std::string text;
  while (text.size() < 4000)
    text += paragraph;
  return text;
}

void drawScreen(benchmark::State& state, int16_t style) {
  openScreen();
  vistel::resetState();
  vistel::resetClip();
  vistel::driver.defaultFont = vistel::sysVga14Font();
  vistel::driver.port.style = style;
  const std::string text = screenOfText();
  vistel::TextBlock block(text.c_str(), 0);
  const vistel::Rect screen = vistel::makeRect(0, 0, 640, 480);
  vistel::Color c = 0;
  for (auto _ : state) {
    vistel::setColor(static_cast<vistel::Color>(++c | 1));
    block.drawBlock(screen);
    benchmark::ClobberMemory();
  }
  vistel::driver.port.style = 0;
}

void BM_DrawScreenOfText(benchmark::State& state) {
  drawScreen(state, 0);
}
BENCHMARK(BM_DrawScreenOfText)->Unit(benchmark::kMicrosecond);

void BM_DrawScreenOfBoldText(benchmark::State& state) {
  drawScreen(state, vistel::StyleBold);
}
BENCHMARK(BM_DrawScreenOfBoldText)->Unit(benchmark::kMicrosecond);

// Breaking the same screen into lines without drawing them.
void BM_LayOutScreenOfText(benchmark::State& state) {
  openScreen();
  vistel::driver.defaultFont = vistel::sysVga14Font();
  const std::string text = screenOfText();
  vistel::TextBlock block(text.c_str(), 0);
  const vistel::Rect screen = vistel::makeRect(0, 0, 640, 480);
  for (auto _ : state) {
    benchmark::DoNotOptimize(block.skipLines(30, screen));
  }
}
BENCHMARK(BM_LayOutScreenOfText)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
