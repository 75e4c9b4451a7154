#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/rect.h"

// What every fuzz target shares: the libFuzzer entry point (the replay driver
// calls the same one), a scratch directory, and the checks that one run gives
// back every file and every block it took.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// Stops the process with the message when ok is false, so that the fuzzer
// keeps the input that broke the rule.
void check(bool ok, const char* what);

// Makes a fresh host directory the current one for the rest of the process
// (removed at exit); the first call also starts the headless machine and
// opens the 640 x 480 x 16 device. Later calls do nothing.
void prepare();

// Writes bytes as a file of the scratch directory.
void writeFile(const std::string& name, std::string_view bytes);

// Counts open file descriptors and far-heap bytes when made and checks, when
// it goes, that the run between gave both back and left the heap intact.
// The run gets the reader's far-heap budget above what is in use already.
class RunBalance {
 public:
  RunBalance();
  ~RunBalance();
  RunBalance(const RunBalance&) = delete;
  RunBalance& operator=(const RunBalance&) = delete;

 private:
  int descriptors_;
  uint64_t heapBytes_;
};

inline constexpr vistel::Rect kScreen{0, 0, 640, 480};

// The screen's pixels, one byte each, row after row.
std::vector<uint8_t> screenPixels();
// True when no pixel outside r differs from before.
bool onlyInsideChanged(const std::vector<uint8_t>& before, const vistel::Rect& r);

// The same with buffers taken when it is made, so make it before what may use
// up the heap (a picture may take nearly all of it).
class ScreenWatch {
 public:
  ScreenWatch();
  // Remembers the screen as it is now.
  void mark();
  // True when no pixel outside r differs from the marked screen.
  bool onlyInsideChanged(const vistel::Rect& r);

 private:
  std::vector<uint8_t> marked_;
  std::vector<uint8_t> now_;
};

std::string_view asText(const uint8_t* data, size_t size);

}  // namespace fuzz
