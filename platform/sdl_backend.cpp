#include "platform/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <thread>

#include "platform/bios_key_words.h"
#include "platform/bios_keys.h"
#include "platform/cp437.h"
#include "platform/frame_converter.h"
#include "platform/host_input.h"
#include "platform/letterbox.h"
#include "platform/machine.h"
#include "platform/quiet_libraries.h"
#include "platform/sdl_keymap.h"
#include "platform/square_wave.h"
#include "platform/texts.h"

namespace pc {
namespace {

constexpr int kWidth = ScreenMemory::kWidth;
constexpr int kHeight = ScreenMemory::kHeight;

constexpr int kAudioRate = 44100;
constexpr Uint16 kAudioSamples = 512;
constexpr int16_t kSquareAmplitude = 0x0C00;  // loud enough, far from clipping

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
  // The window surface path: the screen is converted and scaled straight into
  // the window's own pixels and only what changed is sent to the display.
  // Without it, the frame goes through a streaming texture and the renderer.
  bool useSurface = false;
  SDL_Surface* surface = nullptr;  // owned by the window; null when not known
  int surfaceWidth = 0, surfaceHeight = 0;
  uint32_t surfaceFormat = SDL_PIXELFORMAT_UNKNOWN;
  std::vector<uint8_t> shownScreen = std::vector<uint8_t>(kWidth * kHeight);
  ColourLookup surfaceColours{};
  uint32_t shownPaletteVersion = 0;
  bool repaintNeeded = true;  // the surface no longer holds the last screen
  // What the host sent, given to the machine when it takes input.
  HostInput input;
  uint16_t buttons = 0;  // as the queued input leaves them
  bool suppressText = false;
  SDL_AudioDeviceID audio = 0;
  Speaker speaker;

  void openWindow();
  void openRenderer();
  void openAudio();
  void render(bool presentNow);
  bool presentThroughSurface(const Machine& machine);
  SDL_Surface* currentSurface();
  void paintWholeSurface();
  void paintAreas(const std::vector<ScreenArea>& areas);
  void handleWindowEvent(const SDL_WindowEvent& e);
  void translate(const SDL_Event& e);
  void mousePosition(int wx, int wy, int16_t& x, int16_t& y) const;
};

void SdlBackend::State::openWindow() {
  SDL_Rect usable{0, 0, kWidth, kHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  const int scale = initialScale(usable.w, usable.h);
  window =
      SDL_CreateWindow(texts::kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       kWidth * scale, kHeight * scale, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!window) return;
  if (useSurface) useSurface = currentSurface() != nullptr;
  if (!useSurface) openRenderer();
  // The program draws its own mouse cursor.
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
}

void SdlBackend::State::openRenderer() {
  useSurface = false;
  surface = nullptr;
  renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer) {
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                kWidth, kHeight);
  }
}

// The window's surface, taken anew each time: SDL replaces it when the window
// changes size. Null when it cannot be had or its pixels are not 32-bit.
SDL_Surface* SdlBackend::State::currentSurface() {
  SDL_Surface* now = SDL_GetWindowSurface(window);
  if (!now || now->format->BytesPerPixel != sizeof(uint32_t)) return nullptr;
  if (now != surface || now->w != surfaceWidth || now->h != surfaceHeight ||
      now->format->format != surfaceFormat) {
    surface = now;
    surfaceWidth = now->w;
    surfaceHeight = now->h;
    surfaceFormat = now->format->format;
    repaintNeeded = true;
  }
  return now;
}

// Black bars and the whole screen, as last presented, sent at once.
void SdlBackend::State::paintWholeSurface() {
  SDL_Surface* target = currentSurface();
  if (!target) return;
  const Letterbox box = fitScreen(target->w, target->h);
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  auto* pixels = static_cast<uint8_t*>(target->pixels);
  const uint32_t black = SDL_MapRGB(target->format, 0, 0, 0);
  for (int y = 0; y < target->h; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * target->pitch);
    std::fill(row, row + target->w, black);
  }
  uint8_t* origin = pixels + static_cast<std::ptrdiff_t>(std::max(box.y, 0)) * target->pitch +
                    static_cast<std::ptrdiff_t>(std::max(box.x, 0)) * sizeof(uint32_t);
  if (box.scale >= 1) {
    convertScaled(shownScreen.data(), surfaceColours, ScreenArea{0, 0, kWidth, kHeight},
                  static_cast<int>(box.scale), origin, target->pitch);
  } else {
    convertShrunk(shownScreen.data(), surfaceColours, box.scale, std::min(box.width, target->w),
                  std::min(box.height, target->h), origin, target->pitch);
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  SDL_UpdateWindowSurface(window);
  repaintNeeded = false;
}

// Repaints the given areas of the screen, which is shown at a whole scale.
void SdlBackend::State::paintAreas(const std::vector<ScreenArea>& areas) {
  const Letterbox box = fitScreen(surface->w, surface->h);
  const int scale = static_cast<int>(box.scale);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  auto* origin = static_cast<uint8_t*>(surface->pixels) +
                 static_cast<std::ptrdiff_t>(box.y) * surface->pitch +
                 static_cast<std::ptrdiff_t>(box.x) * sizeof(uint32_t);
  std::vector<SDL_Rect> rects;
  rects.reserve(areas.size());
  for (const ScreenArea& a : areas) {
    convertScaled(shownScreen.data(), surfaceColours, a, scale, origin, surface->pitch);
    rects.push_back(SDL_Rect{box.x + a.x1 * scale, box.y + a.y1 * scale, (a.x2 - a.x1) * scale,
                             (a.y2 - a.y1) * scale});
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
}

// False when the window has no usable surface any more.
bool SdlBackend::State::presentThroughSurface(const Machine& machine) {
  if (!currentSurface()) return false;
  const VideoBios& video = machine.video();
  const uint32_t version = video.paletteVersion();
  const ColourLookup& rgb = converter.lookup(video);
  ColourLookup mapped;
  for (size_t i = 0; i < mapped.size(); ++i)
    mapped[i] = SDL_MapRGB(surface->format, static_cast<Uint8>(rgb[i] >> 16),
                           static_cast<Uint8>(rgb[i] >> 8), static_cast<Uint8>(rgb[i]));
  if (mapped != surfaceColours || version != shownPaletteVersion) repaintNeeded = true;
  surfaceColours = mapped;
  shownPaletteVersion = version;
  const uint8_t* screen = video.screen().data();
  const Letterbox box = fitScreen(surface->w, surface->h);
  // A shrunk screen has no whole pixels to repaint apart.
  if (repaintNeeded || box.scale < 1) {
    std::memcpy(shownScreen.data(), screen, shownScreen.size());
    paintWholeSurface();
    return true;
  }
  const std::vector<ScreenArea> areas = changedAreas(shownScreen.data(), screen);
  std::memcpy(shownScreen.data(), screen, shownScreen.size());
  if (!areas.empty()) paintAreas(areas);
  return true;
}

void SdlBackend::State::openAudio() {
  // Without an audio device the speaker is silent, and says nothing about it.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  silenceAlsa();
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
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
      if (!shown) break;
      if (useSurface) {
        paintWholeSurface();
      } else {
        render(true);
      }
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

// Queues what the host sent; the window's own events are handled at once.
void SdlBackend::State::translate(const SDL_Event& e) {
  const uint8_t flags = biosShiftFlags(static_cast<uint16_t>(SDL_GetModState()));
  switch (e.type) {
    case SDL_QUIT:
      // Closing the window asks the program to end the way its keys do.
      input.push(HostEvent::key(kKeyAltX, static_cast<uint8_t>(flags | kShiftAlt)));
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(e.window);
      break;
    case SDL_KEYDOWN: {
      input.push(HostEvent::shiftFlags(flags));
      const SDL_Keycode key = e.key.keysym.sym;
      const auto mod = static_cast<uint16_t>(e.key.keysym.mod);
      if (key == SDLK_F11 && !(mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT))) {
        fullScreen = !fullScreen;
        if (window) SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        repaintNeeded = true;
        break;
      }
      const std::optional<uint16_t> word = biosKeyWord(key, mod);
      if (word) input.push(HostEvent::key(*word, flags));
      // Ctrl or Alt with a letter gave its word already; the text the host
      // may still send for it is not a second key.
      suppressText = word && key >= ' ' && key < 0x7F;
      break;
    }
    case SDL_KEYUP:
      input.push(HostEvent::shiftFlags(flags));
      break;
    case SDL_TEXTINPUT: {
      if (suppressText) {
        suppressText = false;
        break;
      }
      const std::optional<std::string> text = utf8ToCp437(e.text.text, false);
      for (char c : text.value_or(std::string())) {
        input.push(HostEvent::key(biosWordForCharacter(static_cast<uint8_t>(c)), flags));
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      int16_t x = 0, y = 0;
      mousePosition(e.motion.x, e.motion.y, x, y);
      input.push(HostEvent::move(x, y));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const uint16_t bit = e.button.button == SDL_BUTTON_LEFT    ? kMouseButtonLeft
                           : e.button.button == SDL_BUTTON_RIGHT ? kMouseButtonRight
                                                                 : 0;
      if (bit == 0) break;
      buttons = e.type == SDL_MOUSEBUTTONDOWN ? (buttons | bit) : (buttons & ~bit);
      int16_t x = 0, y = 0;
      mousePosition(e.button.x, e.button.y, x, y);
      input.push(HostEvent::buttonsAt(x, y, buttons));
      break;
    }
    default:
      break;
  }
}

SdlBackend::SdlBackend(bool windowSurface) : state_(std::make_unique<State>()) {
  // Ctrl+C in the terminal ends the program as any other, not through SDL.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The window surface in the display's own memory: behind a texture it would
  // cost a whole renderer pass for every few changed pixels.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL2 itself and the display and sound systems it loads stay off the terminal.
  SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
  const StderrSilencer quiet;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return;
  state_->videoStarted = true;
  state_->display = !isHeadlessDriver(SDL_GetCurrentVideoDriver());
  state_->useSurface = windowSurface;
  state_->openWindow();
  state_->openAudio();
}

SdlBackend::~SdlBackend() {
  const StderrSilencer quiet;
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
bool SdlBackend::usesWindowSurface() const {
  return state_->useSurface;
}

void SdlBackend::resizeWindow(int width, int height) {
  if (state_->window) SDL_SetWindowSize(state_->window, width, height);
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
  if (!s.shown) {
    SDL_ShowWindow(s.window);
    SDL_RaiseWindow(s.window);
    s.shown = true;
    s.repaintNeeded = true;
  }
  if (s.useSurface) {
    if (s.presentThroughSurface(machine)) return;
    const StderrSilencer quiet;  // OpenGL drivers speak as they load
    s.openRenderer();            // the surface went away: the renderer takes over
  }
  s.converter.convert(machine.video(), s.frame.data());
  if (s.texture) SDL_UpdateTexture(s.texture, nullptr, s.frame.data(), kWidth * 4);
  s.render(true);
}

void SdlBackend::pumpInput(Machine& machine, uint32_t maxWaitMs) {
  State& s = *state_;
  if (!s.videoStarted) {
    std::this_thread::sleep_for(std::chrono::milliseconds(maxWaitMs));
    return;
  }
  // What came during a delay, and releases that waited for their tick.
  const bool given = s.input.deliver(machine);
  SDL_Event e;
  if (!given && maxWaitMs > 0 && SDL_WaitEventTimeout(&e, static_cast<int>(maxWaitMs)))
    s.translate(e);
  while (SDL_PollEvent(&e))
    s.translate(e);
  s.input.deliver(machine);
}

void SdlBackend::waitMs(uint32_t ms) {
  State& s = *state_;
  if (!s.videoStarted) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  // The window stays alive meanwhile; input waits for the next pumpInput.
  const uint64_t deadline = SDL_GetTicks64() + ms;
  for (uint64_t now = SDL_GetTicks64(); now < deadline; now = SDL_GetTicks64()) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(deadline - now))) s.translate(e);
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
  if (!s.shown) return false;
  if (s.useSurface) {
    SDL_Surface* target = s.currentSurface();
    if (!target) return false;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    width = target->w;
    height = target->h;
    pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(target->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * target->pitch);
      for (int x = 0; x < width; ++x) {
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(row[x], target->format, &r, &g, &b);
        pixels[static_cast<size_t>(y) * width + x] = uint32_t{r} << 16 | uint32_t{g} << 8 | b;
      }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
  }
  if (!s.renderer) return false;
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
