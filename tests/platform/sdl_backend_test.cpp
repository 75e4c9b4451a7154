#include "platform/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/frame_converter.h"
#include "platform/letterbox.h"
#include "platform/machine.h"
#include "testlib/scoped_env.h"

namespace pc {
namespace {

bool testDriverIsHeadless() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

using testlib::ScopedEnv;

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

// No sound card: ALSA looks for the card named in ALSA_CARD through the
// system's configuration, as for a machine without one, and fails. Nothing of
// that, nor of SDL's own, may reach the terminal.
TEST(SdlBackend, SaysNothingWhenNoSoundDeviceOpens) {
  const ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  const ScopedEnv audio("SDL_AUDIODRIVER", "alsa");
  const ScopedEnv card("ALSA_CARD", "NuvraHasNoSuchCard");
  testing::internal::CaptureStderr();
  {
    Machine m(std::make_unique<SdlBackend>());
    m.speaker().on(440);
    m.clock().delay(5);
    m.speaker().off();
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A device that opens still plays the speaker: SDL's disk driver keeps real
// time and writes what it plays to a file, where the tone must be a square
// wave at the speaker's frequency. The driver announces itself on standard
// error, which must stay empty.
TEST(SdlBackend, ASoundDeviceThatOpensPlaysTheTone) {
  char path[] = "/tmp/nuvra_audio_XXXXXX";
  const int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  ::close(fd);
  const ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  const ScopedEnv audio("SDL_AUDIODRIVER", "disk");
  const ScopedEnv file("SDL_DISKAUDIOFILE", path);
  testing::internal::CaptureStderr();
  {
    SdlBackend sdl;
    sdl.toneOn(440);
    sdl.waitMs(200);
    sdl.toneOff();
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  std::vector<int16_t> samples;
  if (FILE* in = std::fopen(path, "rb")) {
    int16_t s = 0;
    while (std::fread(&s, sizeof s, 1, in) == 1)
      samples.push_back(s);
    std::fclose(in);
  }
  ::unlink(path);
  size_t first = samples.size(), last = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    first = std::min(first, i);
    last = i;
  }
  ASSERT_LT(first, last) << "no tone in the " << samples.size() << " samples played";
  int flips = 0, offLevel = 0;
  for (size_t i = first; i < last; ++i) {
    if (std::abs(samples[i]) != std::abs(samples[first])) ++offLevel;
    if ((samples[i] > 0) != (samples[i + 1] > 0)) ++flips;
  }
  EXPECT_EQ(offLevel, 0) << "samples of the tone off its two levels +-" << samples[first];
  const double hz = flips / 2.0 / ((last - first) / 44100.0);
  EXPECT_NEAR(hz, 440, 10);
  EXPECT_GT(last - first, 44100u / 10) << "the tone lasted at least 100 ms";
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

// What the window must show: black bars, and inside the letterbox the pixel
// the pointer maps to there, through the palette.
void expectWindowShows(SdlBackend& sdl, const Machine& m, const std::string& step) {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(sdl.readWindow(pixels, w, h)) << step;
  const Letterbox box = fitScreen(w, h);
  int wrong = 0;
  std::string first;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t want = 0;
      if (x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height) {
        int sx = 0, sy = 0;
        windowToScreen(box, x, y, sx, sy);
        want = pixelColour(m.video(), m.video().screen().at(sx, sy));
      }
      const uint32_t got = pixels[static_cast<size_t>(y) * w + x];
      if (got != want && wrong++ == 0) {
        char text[96];
        std::snprintf(text, sizeof text, "window pixel (%d, %d) is %06X, not %06X", x, y, got,
                      want);
        first = text;
      }
    }
  }
  EXPECT_EQ(wrong, 0) << step << " (window " << w << "x" << h << "): " << first;
}

void pushKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// The same pictures through the window surface and through the renderer:
// after each change the whole window matches the screen, though the surface
// path sends only what changed.
class SdlWindowPicture : public ::testing::TestWithParam<bool> {};

TEST_P(SdlWindowPicture, FollowsChangesPaletteResizeFullScreenAndModes) {
  const ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  const ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  const bool surface = GetParam();
  auto owned = std::make_unique<SdlBackend>(surface);
  SdlBackend& sdl = *owned;
  Machine m(std::move(owned));
  ASSERT_EQ(sdl.usesWindowSurface(), surface);
  ScreenMemory& screen = m.video().screen();
  m.video().setMode(kModeVga640x480);
  for (int y = 0; y < ScreenMemory::kHeight; ++y)
    for (int x = 0; x < ScreenMemory::kWidth; ++x)
      screen.row(y)[x] = static_cast<uint8_t>((x / 3 ^ y / 5) & 15);
  m.service();
  ASSERT_TRUE(sdl.windowShown());
  expectWindowShows(sdl, m, "first frame");

  for (int y = 200; y < 216; ++y)
    screen.row(y)[300] = screen.row(y)[301] = 15;
  m.service();
  expectWindowShows(sdl, m, "a caret drawn");
  screen.row(0)[0] = 14;
  screen.row(479)[639] = 13;
  screen.row(240)[320] = 12;
  m.service();
  expectWindowShows(sdl, m, "pixels at the corners and the middle");
  m.video().setDac(m.video().paletteRegister(12), DacEntry{10, 20, 30});
  m.service();
  expectWindowShows(sdl, m, "a palette change");

  struct Size {
    int w, h;
    const char* what;
  };
  const Size sizes[] = {{1000, 700, "scale 1 with bars"},
                        {1300, 1000, "scale 2 with bars"},
                        {1920, 1440, "scale 3"},
                        {500, 300, "shrunk below the screen"}};
  for (const Size& size : sizes) {
    // The renderer shrinks with SDL's own sampling, a pixel off the pointer's.
    if (!surface && size.w < ScreenMemory::kWidth) continue;
    sdl.resizeWindow(size.w, size.h);
    m.service();
    expectWindowShows(sdl, m, std::string("resized: ") + size.what);
    screen.row(100)[100] ^= 7;
    m.service();
    expectWindowShows(sdl, m, std::string("a pixel changed, ") + size.what);
  }

  pushKey(SDLK_F11);
  m.service();
  m.service();
  expectWindowShows(sdl, m, "full screen");

  m.video().setMode(kModeText80x25);
  m.service();
  EXPECT_FALSE(sdl.windowShown());
  m.video().setMode(kModeVga640x480);
  screen.row(10)[10] = 9;
  m.service();
  expectWindowShows(sdl, m, "graphics again after text mode");
}

INSTANTIATE_TEST_SUITE_P(Paths, SdlWindowPicture, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Surface" : "Renderer"; });

// A wait keeps the window alive and shows what was drawn before it, without
// a turn of the machine in between.
TEST(SdlBackend, AWaitShowsWhatWasDrawnBeforeIt) {
  const ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  const ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  auto owned = std::make_unique<SdlBackend>();
  SdlBackend& sdl = *owned;
  Machine m(std::move(owned));
  m.video().setMode(kModeVga640x480);
  m.service();
  ASSERT_TRUE(sdl.windowShown());
  for (int y = 150; y < 180; ++y)
    for (int x = 300; x < 360; ++x)
      m.video().screen().row(y)[x] = 9;
  m.clock().delay(5);
  expectWindowShows(sdl, m, "a box drawn before a wait");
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
