#include "platform/sdl_backend.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <thread>

#include "platform/bios_keys.h"
#include "platform/cp437.h"
#include "platform/frame_converter.h"
#include "platform/letterbox.h"
#include "platform/machine.h"
#include "platform/sdl_keymap.h"
#include "platform/square_wave.h"

namespace pc {
namespace {

constexpr int kWidth = ScreenMemory::kWidth;
constexpr int kHeight = ScreenMemory::kHeight;
constexpr const char* kWindowTitle = "Nuvra";

constexpr int kAudioRate = 44100;
constexpr Uint16 kAudioSamples = 512;
constexpr int16_t kSquareAmplitude = 0x0C00;  // loud enough, far from clipping

// Input held back while the program is in a delay: enough for any burst of
// typing; pointer motion beyond it is dropped (the next one says where it is).
constexpr size_t kHeldEventLimit = 256;

bool isHeadlessDriver(const char* driver) {
  return driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
         std::strcmp(driver, "dummy") == 0;
}

// The speaker: a square wave at the frequency the program set, made in the
// audio thread; only the frequency crosses threads.
struct Speaker {
  std::atomic<uint32_t> hz{0};
  double phase = 0;  // audio thread only

  static void callback(void* user, Uint8* stream, int len) {
    auto* self = static_cast<Speaker*>(user);
    fillSquareWave(reinterpret_cast<int16_t*>(stream), len / static_cast<int>(sizeof(int16_t)),
                   self->hz.load(), kAudioRate, kSquareAmplitude, self->phase);
  }
};

}  // namespace

struct SdlBackend::State {
  bool videoStarted = false;
  bool display = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool shown = false;
  bool fullScreen = false;
  FrameConverter converter;
  std::vector<uint32_t> frame = std::vector<uint32_t>(kWidth * kHeight);
  std::deque<SDL_Event> held;
  // Mouse input waiting for the clock: a release that came in the tick of its
  // press, and whatever mouse input followed it.
  std::deque<SDL_Event> deferredMouse;
  uint32_t pressTick[3] = {0, 0, 0};  // by button bit
  bool replaying = false;
  uint16_t buttons = 0;
  bool suppressText = false;
  SDL_AudioDeviceID audio = 0;
  Speaker speaker;

  void openWindow();
  void openAudio();
  void render(bool presentNow);
  void handleWindowEvent(const SDL_WindowEvent& e);
  void translate(Machine& machine, const SDL_Event& e);
  bool deferMouse(Machine& machine, const SDL_Event& e);
  void replayDeferredMouse(Machine& machine);
  void mousePosition(int wx, int wy, int16_t& x, int16_t& y) const;
};

void SdlBackend::State::openWindow() {
  SDL_Rect usable{0, 0, kWidth, kHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  const int scale = initialScale(usable.w, usable.h);
  window =
      SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * scale,
                       kHeight * scale, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!window) return;
  renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer) {
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                kWidth, kHeight);
  }
  // The program draws its own mouse cursor.
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
}

void SdlBackend::State::openAudio() {
  // Without an audio device the speaker is silent, and says nothing about it.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kAudioSamples;
  want.callback = &Speaker::callback;
  want.userdata = &speaker;
  audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
}

void SdlBackend::State::render(bool presentNow) {
  if (!renderer || !texture) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  const Letterbox box = fitScreen(w, h);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect dst{box.x, box.y, box.width, box.height};
  SDL_RenderCopy(renderer, texture, nullptr, &dst);
  if (presentNow) SDL_RenderPresent(renderer);
}

void SdlBackend::State::handleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
      if (shown) render(true);
      break;
    default:
      break;
  }
}

void SdlBackend::State::mousePosition(int wx, int wy, int16_t& x, int16_t& y) const {
  int w = kWidth, h = kHeight;
  if (window) SDL_GetWindowSize(window, &w, &h);
  int sx = 0, sy = 0;
  windowToScreen(fitScreen(w, h), wx, wy, sx, sy);
  x = static_cast<int16_t>(sx);
  y = static_cast<int16_t>(sy);
}

// The window system tells a release from a still-held button by the clock
// tick of the last button event, so a release in the very tick of its press
// (a touchpad tap, a fast click) would leave the press held until the next
// click. Such a release waits for the next tick, and the mouse input after it
// waits with it, keeping its order.
bool SdlBackend::State::deferMouse(Machine& machine, const SDL_Event& e) {
  const bool mouse =
      e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP;
  if (!mouse || replaying) return false;
  if (!deferredMouse.empty()) {
    deferredMouse.push_back(e);
    return true;
  }
  if (e.type == SDL_MOUSEBUTTONUP &&
      (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT)) {
    const int bit = e.button.button == SDL_BUTTON_LEFT ? kMouseButtonLeft : kMouseButtonRight;
    if (pressTick[bit] == machine.clock().ticks()) {
      deferredMouse.push_back(e);
      return true;
    }
  }
  return false;
}

void SdlBackend::State::replayDeferredMouse(Machine& machine) {
  replaying = true;
  while (!deferredMouse.empty()) {
    const SDL_Event e = deferredMouse.front();
    if (e.type == SDL_MOUSEBUTTONUP) {
      const int bit = e.button.button == SDL_BUTTON_LEFT ? kMouseButtonLeft : kMouseButtonRight;
      if (pressTick[bit] == machine.clock().ticks()) break;
    }
    deferredMouse.pop_front();
    translate(machine, e);
  }
  replaying = false;
}

void SdlBackend::State::translate(Machine& machine, const SDL_Event& e) {
  if (deferMouse(machine, e)) return;
  BiosKeyboard& keyboard = machine.keyboard();
  const uint8_t flags = biosShiftFlags(static_cast<uint16_t>(SDL_GetModState()));
  switch (e.type) {
    case SDL_QUIT:
      // Closing the window asks the program to end the way its keys do.
      keyboard.pressKey(kKeyAltX, static_cast<uint8_t>(flags | kShiftAlt));
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(e.window);
      break;
    case SDL_KEYDOWN: {
      keyboard.setShiftFlags(flags);
      const SDL_Keycode key = e.key.keysym.sym;
      const auto mod = static_cast<uint16_t>(e.key.keysym.mod);
      if (key == SDLK_F11 && !(mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT))) {
        fullScreen = !fullScreen;
        if (window) SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        break;
      }
      const std::optional<uint16_t> word = biosKeyWord(key, mod);
      if (word) keyboard.pressKey(*word, flags);
      // Ctrl or Alt with a letter gave its word already; the text the host
      // may still send for it is not a second key.
      suppressText = word && key >= ' ' && key < 0x7F;
      break;
    }
    case SDL_KEYUP:
      keyboard.setShiftFlags(flags);
      break;
    case SDL_TEXTINPUT: {
      if (suppressText) {
        suppressText = false;
        break;
      }
      const std::optional<std::string> text = utf8ToCp437(e.text.text, false);
      for (char c : text.value_or(std::string())) {
        keyboard.pressKey(biosWordForCharacter(static_cast<uint8_t>(c)), flags);
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      int16_t x = 0, y = 0;
      mousePosition(e.motion.x, e.motion.y, x, y);
      machine.mouse().hostMove(x, y);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const uint16_t bit = e.button.button == SDL_BUTTON_LEFT    ? kMouseButtonLeft
                           : e.button.button == SDL_BUTTON_RIGHT ? kMouseButtonRight
                                                                 : 0;
      if (bit == 0) break;
      if (e.type == SDL_MOUSEBUTTONDOWN) pressTick[bit] = machine.clock().ticks();
      buttons = e.type == SDL_MOUSEBUTTONDOWN ? (buttons | bit) : (buttons & ~bit);
      int16_t x = 0, y = 0;
      mousePosition(e.button.x, e.button.y, x, y);
      machine.mouse().hostEvent(x, y, buttons);
      break;
    }
    default:
      break;
  }
}

SdlBackend::SdlBackend() : state_(std::make_unique<State>()) {
  // Ctrl+C in the terminal ends the program as any other, not through SDL.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return;
  state_->videoStarted = true;
  state_->display = !isHeadlessDriver(SDL_GetCurrentVideoDriver());
  state_->openWindow();
  state_->openAudio();
}

SdlBackend::~SdlBackend() {
  if (state_->audio) SDL_CloseAudioDevice(state_->audio);
  if (state_->texture) SDL_DestroyTexture(state_->texture);
  if (state_->renderer) SDL_DestroyRenderer(state_->renderer);
  if (state_->window) SDL_DestroyWindow(state_->window);
  if (state_->videoStarted) SDL_Quit();
}

bool SdlBackend::started() const {
  return state_->videoStarted;
}
bool SdlBackend::hasDisplay() const {
  return state_->display;
}
bool SdlBackend::windowShown() const {
  return state_->shown;
}

uint64_t SdlBackend::monotonicMs() const {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SdlBackend::present(const Machine& machine, bool visible) {
  State& s = *state_;
  if (!s.window) return;
  if (!visible) {
    // Text mode: the program's output is on the terminal, the window goes away.
    if (s.shown) SDL_HideWindow(s.window);
    s.shown = false;
    return;
  }
  s.converter.convert(machine.video(), s.frame.data());
  if (s.texture) SDL_UpdateTexture(s.texture, nullptr, s.frame.data(), kWidth * 4);
  if (!s.shown) {
    SDL_ShowWindow(s.window);
    SDL_RaiseWindow(s.window);
    s.shown = true;
  }
  s.render(true);
}

void SdlBackend::pumpInput(Machine& machine, uint32_t maxWaitMs) {
  State& s = *state_;
  if (!s.videoStarted) {
    std::this_thread::sleep_for(std::chrono::milliseconds(maxWaitMs));
    return;
  }
  s.replayDeferredMouse(machine);
  bool any = !s.held.empty();
  while (!s.held.empty()) {
    const SDL_Event e = s.held.front();
    s.held.pop_front();
    s.translate(machine, e);
  }
  SDL_Event e;
  if (!any && maxWaitMs > 0 && SDL_WaitEventTimeout(&e, static_cast<int>(maxWaitMs))) {
    s.translate(machine, e);
  }
  while (SDL_PollEvent(&e))
    s.translate(machine, e);
}

void SdlBackend::waitMs(uint32_t ms) {
  State& s = *state_;
  if (!s.videoStarted) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  const uint64_t deadline = SDL_GetTicks64() + ms;
  for (uint64_t now = SDL_GetTicks64(); now < deadline; now = SDL_GetTicks64()) {
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, static_cast<int>(deadline - now))) continue;
    if (e.type == SDL_WINDOWEVENT) {
      s.handleWindowEvent(e.window);  // the window stays alive meanwhile
    } else if (s.held.size() < kHeldEventLimit || e.type != SDL_MOUSEMOTION) {
      s.held.push_back(e);
    }
  }
}

void SdlBackend::toneOn(uint32_t hz) {
  state_->speaker.hz.store(hz);
  if (state_->audio) SDL_PauseAudioDevice(state_->audio, 0);
}

void SdlBackend::toneOff() {
  state_->speaker.hz.store(0);
  if (state_->audio) SDL_PauseAudioDevice(state_->audio, 1);
}

bool SdlBackend::readWindow(std::vector<uint32_t>& pixels, int& width, int& height) {
  State& s = *state_;
  if (!s.renderer || !s.shown) return false;
  SDL_GetRendererOutputSize(s.renderer, &width, &height);
  pixels.assign(static_cast<size_t>(width) * height, 0);
  s.render(false);
  const bool ok = SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                       width * 4) == 0;
  SDL_RenderPresent(s.renderer);
  for (uint32_t& p : pixels)
    p &= 0x00FFFFFF;
  return ok;
}

}  // namespace pc
