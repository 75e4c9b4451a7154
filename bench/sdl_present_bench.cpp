// Converting one frame through the palette and presenting it in the SDL2
// window, as the machine does whenever the screen changed. Run under a
// display, e.g. xvfb-run -s "-screen 0 1600x1200x24" build/bench/sdl_present_bench;
// without one it stops with an error. Goal: under 1 ms a frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/headless_backend.h"
#include "platform/machine.h"
#include "platform/video_bios.h"

namespace bench {
namespace {

// Every frame differs from the one before, so nothing is skipped as unchanged.
void drawFrame(pc::ScreenMemory& screen, int frame) {
  for (int y = 0; y < pc::ScreenMemory::kHeight; ++y) {
    uint8_t* row = screen.row(y);
    for (int x = 0; x < pc::ScreenMemory::kWidth; ++x)
      row[x] = static_cast<uint8_t>(((x + frame) ^ y) & 15);
  }
}

// The machine with its SDL window in the reader's graphics mode, made once
// for the whole program, or an error.
pc::Machine* windowMachine(benchmark::State& state) {
  static pc::Machine* const machine = [] {
    pc::Machine* m = &pc::startMachine();
    m->video().setMode(pc::kModeVga640x480);
    drawFrame(m->video().screen(), 0);
    m->presentIfChanged();  // the window appears
    return m;
  }();
  if (pc::headlessBackend() != nullptr) {
    state.SkipWithError("no display: run under xvfb-run");
    return nullptr;
  }
  return machine;
}

// Each iteration a new frame drawn all over (not timed), then present.
template <typename Present>
void presentNewFrames(benchmark::State& state, Present present) {
  pc::Machine* machine = windowMachine(state);
  if (machine == nullptr) return;
  int frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    drawFrame(machine->video().screen(), ++frame);
    state.ResumeTiming();
    present(*machine);
  }
}

// The back end's part alone for a screen that changed all over: conversion,
// scaling and sending the window its pixels.
void BM_PresentFrame(benchmark::State& state) {
  presentNewFrames(state, [](pc::Machine& m) { m.backend().present(m, true); });
}
BENCHMARK(BM_PresentFrame)->Unit(benchmark::kMicrosecond);

// A blinking caret: a 2 x 16 block turns on and off, the rest stays.
void BM_PresentCaretBlink(benchmark::State& state) {
  pc::Machine* machine = windowMachine(state);
  if (machine == nullptr) return;
  uint8_t colour = 0;
  for (auto _ : state) {
    colour ^= 15;
    for (int y = 200; y < 216; ++y) {
      uint8_t* row = machine->video().screen().row(y);
      row[300] = row[301] = colour;
    }
    machine->presentIfChanged();
  }
}
BENCHMARK(BM_PresentCaretBlink)->Unit(benchmark::kMicrosecond);

// What a changed screen costs the machine: the comparison with the frame
// last shown, the copy and the present.
void BM_PresentChangedScreen(benchmark::State& state) {
  presentNewFrames(state, [](pc::Machine& m) { m.presentIfChanged(); });
}
BENCHMARK(BM_PresentChangedScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
