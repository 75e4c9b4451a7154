// Start-up: from a fresh headless machine through the entry point (checks,
// window system, palette, the Reader, opening the demo book and painting its
// first page) to the first moment the reader waits for input, when the
// complete first frame has been presented. Goal: under 100 ms. The
// process's peak resident memory is given alongside (it includes the
// benchmark's own).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/headless_backend.h"
#include "platform/machine.h"
#include "reader/app_state.h"
#include "reader/command_line.h"
#include "reader/reader_observers.h"
#include "views/dispatcher.h"

namespace bench {
namespace {

// Where the build packs the demo book.
constexpr const char* kDemoBookPath = NUVRA_DEMO_BOOK_PATH;

// The packed demo book of the build; NUVRA_DEMO_BOOK names another one.
std::string demoBook() {
  if (const char* path = std::getenv("NUVRA_DEMO_BOOK")) return path;
  return kDemoBookPath;
}

double peakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_StartToFirstFrame(benchmark::State& state) {
  const std::string book = std::filesystem::absolute(demoBook()).string();
  if (!std::filesystem::exists(book)) {
    state.SkipWithError("the demo book is missing: build the demo_book target");
    return;
  }
  const char* argv[] = {"nuvra", book.c_str()};
  for (auto _ : state) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::optional<Clock::duration> firstFrame;
    int pagesShown = 0;
    nuvra::appState.observers.pageShown = [&](const nuvra::PageName&) { ++pagesShown; };
    pc::Machine& machine = pc::startHeadlessMachine();
    pc::HeadlessBackend* backend = pc::headlessBackend();
    // A screen the entry point's adapter check finds, as a window would give.
    backend->setHasDisplay(true);
    machine.applyDisplayCombination();
    backend->onInputWait = [&] {
      if (!firstFrame && pagesShown > 0 && backend->presentCount() > 0)
        firstFrame = Clock::now() - start;
      if (rqm::EventDispatcher* d = rqm::currentDispatcher()) d->stop();
    };
    nuvra::runNuvra(2, argv);
    nuvra::appState.observers.pageShown = nullptr;
    pc::stopMachine();
    if (!firstFrame) {
      state.SkipWithError("the reader never showed the book's first page");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(*firstFrame).count());
  }
  state.counters["peak_rss_mb"] = peakResidentMegabytes();
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
