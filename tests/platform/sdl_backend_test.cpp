#include "platform/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/letterbox.h"
#include "platform/machine.h"

namespace pc {
namespace {

bool testDriverIsHeadless() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SdlBackend, AHeadlessVideoDriverIsNoDisplay) {
  const ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  const ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  auto sdl = std::make_unique<SdlBackend>();
  EXPECT_FALSE(sdl->hasDisplay());
  Machine m(std::move(sdl));
  EXPECT_EQ(m.video().readDisplayCombination().active, kDisplayNone);
  EXPECT_TRUE(m.mouse().installed());
  m.speaker().on(440);  // a dummy audio device, or none: silent either way
  m.clock().delay(5);
  m.speaker().off();
  ASSERT_EQ(m.speaker().log().size(), 1u);
  EXPECT_EQ(m.speaker().log()[0].hz, 440u);

  stopMachine();
  startMachine();
  EXPECT_NE(headlessBackend(), nullptr) << "without a display the machine runs headless";
  EXPECT_FALSE(machine().clock().isVirtual());
}

// A tap gives press and release at once; the release must reach the program
// in a later clock tick than the press, or the press would read as still held.
TEST(SdlBackend, AReleaseInThePressesTickWaitsForTheNextTick) {
  const ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  const ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  Machine m(std::make_unique<SdlBackend>());
  auto push = [](uint32_t type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  };
  // Start right after a tick begins, so press and release share it.
  const uint32_t start = m.clock().ticks();
  while (m.clock().ticks() == start)
    SDL_Delay(1);
  push(SDL_MOUSEBUTTONDOWN);
  push(SDL_MOUSEBUTTONUP);
  m.service(0);
  const uint32_t pressTick = m.clock().ticks();
  EXPECT_EQ(m.mouse().buttons(), kMouseButtonLeft) << "the release waits for the next tick";
  while (m.clock().ticks() == pressTick)
    SDL_Delay(5);
  m.service(0);
  EXPECT_EQ(m.mouse().buttons(), 0) << "the release arrives once the tick has passed";
}

// Run by hand under a real display (xvfb-run): the screen shows in the window
// at a whole scale, only in graphics modes.
TEST(SdlBackend, ShowsTheScreenScaledOnlyInGraphicsModes) {
  if (testDriverIsHeadless() || !std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  auto owned = std::make_unique<SdlBackend>();
  SdlBackend& sdl = *owned;
  ASSERT_TRUE(sdl.hasDisplay());
  Machine m(std::move(owned));
  EXPECT_EQ(m.video().readDisplayCombination().active, kDisplayVgaColor);
  m.service();
  EXPECT_FALSE(sdl.windowShown()) << "text mode shows no window";

  m.video().setMode(kModeVga640x480);
  m.video().screen().row(0)[0] = 15;
  m.video().screen().row(479)[639] = 9;
  m.service();
  ASSERT_TRUE(sdl.windowShown());
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(sdl.readWindow(pixels, w, h));
  const Letterbox box = fitScreen(w, h);
  const int s = static_cast<int>(box.scale);
  ASSERT_GE(s, 1);
  std::printf("window %dx%d, scale %d\n", w, h, s);
  auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * w + x]; };
  EXPECT_EQ(at(box.x, box.y), 0xFFFFFFu);
  EXPECT_EQ(at(box.x + s - 1, box.y + s - 1), 0xFFFFFFu) << "the whole scaled pixel";
  EXPECT_EQ(at(box.x + s, box.y), 0x000000u);
  EXPECT_EQ(at(box.x + 640 * s - 1, box.y + 480 * s - 1), 0x5555FFu);

  m.video().setMode(kModeText80x25);
  m.service();
  EXPECT_FALSE(sdl.windowShown());
}

}  // namespace
}  // namespace pc
