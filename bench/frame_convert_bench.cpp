// Converting one full frame through the palette for the window; the goal is
// under 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/frame_converter.h"
#include "platform/video_bios.h"

namespace bench {
namespace {

void fillPattern(pc::VideoBios& video) {
  for (int y = 0; y < pc::ScreenMemory::kHeight; ++y) {
    uint8_t* row = video.screen().row(y);
    for (int x = 0; x < pc::ScreenMemory::kWidth; ++x)
      row[x] = static_cast<uint8_t>((x ^ y) & 15);
  }
}

void BM_ConvertFrameCachedLookup(benchmark::State& state) {
  pc::VideoBios video;
  video.setMode(pc::kModeVga640x480);
  fillPattern(video);
  pc::FrameConverter converter;
  std::vector<uint32_t> out(pc::ScreenMemory::kWidth * pc::ScreenMemory::kHeight);
  for (auto _ : state) {
    converter.convert(video, out.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ConvertFrameCachedLookup)->Unit(benchmark::kMicrosecond);

// Every frame after a palette change: the lookup is rebuilt each time.
void BM_ConvertFrameAfterPaletteChange(benchmark::State& state) {
  pc::VideoBios video;
  video.setMode(pc::kModeVga640x480);
  fillPattern(video);
  pc::FrameConverter converter;
  std::vector<uint32_t> out(pc::ScreenMemory::kWidth * pc::ScreenMemory::kHeight);
  uint8_t level = 0;
  for (auto _ : state) {
    video.setDac(1, pc::DacEntry{level, 0, 0});
    level = static_cast<uint8_t>((level + 1) & 63);
    converter.convert(video, out.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ConvertFrameAfterPaletteChange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
