#include "fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "graphics/display.h"
#include "graphics/draw_state.h"
#include "graphics/driver_state.h"
#include "graphics/graphics_port.h"
#include "platform/dos_directory.h"
#include "platform/heap.h"
#include "platform/machine.h"
#include "testlib/open_descriptors.h"

namespace fuzz {
namespace {

// Planar 640 x 480 x 16, the reader's device.
constexpr int16_t kScreenDevice = 1;

class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nuvra-fuzz-XXXXXX").string();
    check(::mkdtemp(pattern.data()) != nullptr, "cannot make a scratch directory");
    path_ = pattern;
    check(pc::changeDirectory(path_.string()) == pc::DosError::None,
          "cannot enter the scratch directory");
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

ScratchDirectory* scratch = nullptr;

}  // namespace

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

void prepare() {
  if (scratch != nullptr) return;
  static ScratchDirectory directory;
  scratch = &directory;
  pc::startHeadlessMachine();
  check(vistel::openPort(vistel::driver.port, kScreenDevice) == 0, "cannot open the screen device");
  // The first file written sets up what the stream library keeps for good;
  // that must not count against the first run.
  writeFile("warm-up", "x");
}

void writeFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(scratch->path() / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  check(out.good(), "cannot write a scratch file");
}

RunBalance::RunBalance()
    : descriptors_(testlib::openDescriptors()), heapBytes_(pc::heap::allocatedBytes()) {
  // libFuzzer's own blocks come from the same counted heap and grow with its
  // corpus: each run gets the reader's whole budget on top of them.
  pc::heap::setBudget(heapBytes_ + pc::heap::kDefaultBudget);
}

RunBalance::~RunBalance() {
  check(testlib::openDescriptors() == descriptors_, "a file descriptor was left open");
  check(pc::heap::allocatedBytes() == heapBytes_, "far-heap memory was not given back");
  // Catches, without a sanitizer too, a write over a block's guard or a second free.
  check(pc::heap::isConsistent(), "the far heap is damaged");
}

namespace {

// The screen memory holds one byte per pixel, row after row.
void copyScreen(std::vector<uint8_t>& out) {
  std::memcpy(out.data(), vistel::driver.draw.pixels, out.size());
}

bool sameOutside(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                 const vistel::Rect& r) {
  const auto same = [&](int y, int x1, int x2) {
    const size_t at = size_t(y) * kScreen.x2 + x1;
    return x2 <= x1 || std::memcmp(before.data() + at, after.data() + at, size_t(x2 - x1)) == 0;
  };
  for (int y = 0; y < kScreen.y2; ++y) {
    const bool rowInside = y >= r.y1 && y < r.y2;
    if (!rowInside && !same(y, 0, kScreen.x2)) return false;
    if (rowInside && !(same(y, 0, r.x1) && same(y, std::max<int>(r.x2, 0), kScreen.x2)))
      return false;
  }
  return true;
}

}  // namespace

ScreenWatch::ScreenWatch()
    : marked_(size_t(kScreen.x2) * kScreen.y2), now_(size_t(kScreen.x2) * kScreen.y2) {}

void ScreenWatch::mark() {
  copyScreen(marked_);
}

bool ScreenWatch::onlyInsideChanged(const vistel::Rect& r) {
  copyScreen(now_);
  return sameOutside(marked_, now_, r);
}

std::vector<uint8_t> screenPixels() {
  std::vector<uint8_t> pixels(size_t(kScreen.x2) * kScreen.y2);
  copyScreen(pixels);
  return pixels;
}

bool onlyInsideChanged(const std::vector<uint8_t>& before, const vistel::Rect& r) {
  return sameOutside(before, screenPixels(), r);
}

std::string_view asText(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
