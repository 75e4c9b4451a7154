// Decoding speed of a full-screen 16-colour picture; items are pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/pcx.h"
#include "testlib/memory_stream.h"
#include "testlib/pcx_header.h"

namespace bench {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kPlaneBytes = kWidth / 8;
constexpr int kMaxRun = 63;

// Bands of flat colour (long runs) beside noise (literal bytes), the mix of a
// drawn picture with a scanned one; or noise only, the slowest kind to decode.
int pixelAt(int x, int y, bool noiseOnly) {
  if (!noiseOnly && x < kWidth / 2) return ((x / 40) + (y / 30)) & 15;
  uint32_t h = static_cast<uint32_t>(y * kWidth + x) * 2654435761u;
  h ^= h >> 15;
  return static_cast<int>((h * 2246822519u) >> 28);
}

void encodePlaneRow(const uint8_t* row, Bytes& out) {
  for (int i = 0; i < kPlaneBytes;) {
    int run = 1;
    while (i + run < kPlaneBytes && run < kMaxRun && row[i + run] == row[i])
      ++run;
    if (run == 1 && row[i] < 0xC0) {
      out.push_back(row[i]);
    } else {
      out.push_back(static_cast<uint8_t>(0xC0 | run));
      out.push_back(row[i]);
    }
    i += run;
  }
}

Bytes makePicture(bool noiseOnly) {
  const std::string header = testlib::pcxHeaderOfSize(kWidth, kHeight, kPlaneBytes);
  Bytes file(header.begin(), header.end());
  uint8_t plane[kPlaneBytes];
  for (int y = 0; y < kHeight; ++y) {
    for (int p = 0; p < 4; ++p) {
      for (int i = 0; i < kPlaneBytes; ++i) {
        int b = 0;
        for (int j = 0; j < 8; ++j)
          b |= ((pixelAt(i * 8 + j, y, noiseOnly) >> p) & 1) << (7 - j);
        plane[i] = static_cast<uint8_t>(b);
      }
      encodePlaneRow(plane, file);
    }
  }
  return file;
}

// Decodes the file once an iteration; an error on the state when it does not
// decode.
void decodeEachIteration(benchmark::State& state, const Bytes& file) {
  for (auto _ : state) {
    testlib::MemoryStream stream(file.data(), file.size());
    const vistel::ImagePtr image(vistel::loadPcx(stream));
    if (image == nullptr) {
      state.SkipWithError("the picture did not decode");
      break;
    }
    benchmark::DoNotOptimize(vistel::imageRows(image.get())[0]);
  }
}

void BM_LoadPcx640x480(benchmark::State& state) {
  const Bytes file = makePicture(state.range(0) != 0);
  decodeEachIteration(state, file);
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
  state.counters["file_bytes"] = static_cast<double>(file.size());
}

}  // namespace

BENCHMARK(BM_LoadPcx640x480)->ArgName("noise_only")->Arg(0)->Arg(1);

// A header alone that claims 32767 lines of 65535 bytes a plane, 8 pixels
// wide: every line past the end of the file must still cost next to nothing.
void BM_LoadPcxHeaderOnlyHugeLines(benchmark::State& state) {
  Bytes file(128, 0);
  file[8] = 7;      // Xmax
  file[10] = 0xFE;  // Ymax 32766
  file[11] = 0x7F;
  file[66] = 0xFF;  // BytesPerLine 65535
  file[67] = 0xFF;
  decodeEachIteration(state, file);
}
BENCHMARK(BM_LoadPcxHeaderOnlyHugeLines)->Unit(benchmark::kMillisecond);
}  // namespace bench
