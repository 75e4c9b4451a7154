#pragma once

#include <cstdint>

#include "platform/backend.h"
#include "platform/host_input.h"
#include "platform/web_canvas.h"
#include "platform/web_keyboard.h"
#include "platform/web_pointer.h"
#include "platform/web_speaker.h"

namespace pc {

// The back end of the reader in a web page (WebAssembly): the page's canvas,
// keyboard, mouse and touch screen, WebAudio for the speaker and the
// browser's clock; it starts no programs. The program runs on the page's one thread: its waits
// sleep (through Asyncify) and give the browser its turn, and end early when
// input comes.
class WebBackend : public Backend {
 public:
  // The CSS selector of the page's canvas.
  static constexpr const char* kCanvas = "#nuvra-screen";

  WebBackend();
  ~WebBackend() override;

  bool hasDisplay() const override { return true; }
  uint64_t monotonicMs() const override;
  void present(const Machine& machine, bool visible) override;
  void pumpInput(Machine& machine, uint32_t maxWaitMs) override;
  void waitMs(uint32_t ms) override;
  void toneOn(uint32_t hz) override { speaker_.on(hz); }
  void toneOff() override { speaker_.off(); }

  // The page's own requests wake a machine waiting for input, as input does.
  void wake();
  // True while the machine waits for input with none left to give it: the
  // reader has done what it was given.
  bool waitingForInput() const { return waiting_ && input_.empty(); }
  HostInput& input() { return input_; }
  WebCanvas& canvas() { return canvas_; }

 private:
  HostInput input_;
  WebCanvas canvas_;
  WebKeyboard keyboard_;
  WebPointer pointer_;
  WebSpeaker speaker_;
  bool waiting_ = false;
};

// The web machine's back end; null when the machine has another one.
WebBackend* webBackend();

}  // namespace pc
