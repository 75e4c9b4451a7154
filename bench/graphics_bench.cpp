// Drawing speed on the 640 x 480 screen: full-screen fills against a plain
// memset of the same bytes, random lines and filled ellipses.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "bench/open_screen.h"
#include "graphics/display.h"
#include "graphics/draw_state.h"
#include "graphics/primitives.h"
#include "platform/machine.h"

namespace bench {
namespace {

// Each benchmark opens the shared screen first, and the drawing ones then reset the draw state and
// the clip, because both outlive a single benchmark. Shapes are generated before the timed loop
// from fixed seeds, so the loop measures drawing alone. The memory clobber after each pass keeps
// the compiler from dropping pixel writes that nothing reads.
constexpr int kLines = 10000;
constexpr int kEllipses = 1000;

void BM_MemsetScreen(benchmark::State& state) {
  openScreen();
  uint8_t* pixels = pc::machine().video().screen().data();
  uint8_t c = 0;
  for (auto _ : state) {
    // One byte a pixel; the mask cycles the value through 1 to 15 and then 0, and the wrap of c
    // from 255 to 0 keeps that cycle unbroken.
    std::memset(pixels, ++c & 15, pc::ScreenMemory::kWidth * pc::ScreenMemory::kHeight);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * pc::ScreenMemory::kWidth *
                          pc::ScreenMemory::kHeight);
}
BENCHMARK(BM_MemsetScreen);

void BM_FillRectScreen(benchmark::State& state) {
  openScreen();
  vistel::resetState();
  vistel::resetClip();
  vistel::Color c = 0;
  for (auto _ : state) {
    vistel::setColor(++c);
    vistel::fillRect(vistel::makeRect(0, 0, 640, 480));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * pc::ScreenMemory::kWidth *
                          pc::ScreenMemory::kHeight);
}
BENCHMARK(BM_FillRectScreen);

void BM_FillRectScreenXor(benchmark::State& state) {
  openScreen();
  vistel::resetState();
  vistel::resetClip();
  vistel::setRasterOp(vistel::RopXor);
  for (auto _ : state) {
    vistel::fillRect(vistel::makeRect(0, 0, 640, 480));
    benchmark::ClobberMemory();
  }
  // The draw state is shared, so it is not left on xor for whatever draws next.
  vistel::resetState();
  state.SetBytesProcessed(state.iterations() * pc::ScreenMemory::kWidth *
                          pc::ScreenMemory::kHeight);
}
BENCHMARK(BM_FillRectScreenXor);

void BM_RandomLines(benchmark::State& state) {
  openScreen();
  vistel::resetState();
  vistel::resetClip();
  std::mt19937 rng(42);
  struct Line {
    int16_t x1, y1, x2, y2;
  };
  // Ends a little beyond the screen, so that some lines are clipped.
  std::vector<Line> lines(kLines);
  for (Line& l : lines) {
    // x runs from -80 to 719 and y from -80 to 559. The cast to int comes before the subtraction
    // to keep it signed: a remainder of 5 gives -75.
    l = Line{int16_t(int(rng() % 800) - 80), int16_t(int(rng() % 640) - 80),
             int16_t(int(rng() % 800) - 80), int16_t(int(rng() % 640) - 80)};
  }
  for (auto _ : state) {
    for (const Line& l : lines)
      vistel::drawLine(l.x1, l.y1, l.x2, l.y2);
    benchmark::ClobberMemory();
  }
  // Counts lines, not passes: the time shown is for 10000 lines, the item rate for single ones.
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_RandomLines)->Unit(benchmark::kMillisecond);

void BM_FilledEllipses(benchmark::State& state) {
  openScreen();
  vistel::resetState();
  vistel::resetClip();
  std::mt19937 rng(7);
  std::vector<vistel::Rect> rects(kEllipses);
  for (vistel::Rect& r : rects) {
    const int x = int(rng() % 600), y = int(rng() % 440);
    // The added 1 keeps every rectangle at least one pixel wide and high. The right edge can reach
    // 599 + 200 = 799 and the bottom 439 + 150 = 589, so some ellipses cross the screen's edge.
    r = vistel::makeRect(x, y, x + 1 + int(rng() % 200), y + 1 + int(rng() % 150));
  }
  for (auto _ : state) {
    for (const vistel::Rect& r : rects)
      vistel::fillEllipse(r);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kEllipses);
}
BENCHMARK(BM_FilledEllipses)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
