#include "platform/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "platform/dos_files.h"
#include "platform/machine.h"
#include "platform/web_host.h"

namespace pc {
namespace {

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* user) {
  static_cast<WebCanvas*>(user)->fit();
  return EM_FALSE;
}

EM_BOOL onFullScreenChange(int, const EmscriptenFullscreenChangeEvent*, void* user) {
  static_cast<WebCanvas*>(user)->fit();
  return EM_FALSE;
}

}  // namespace

WebBackend::WebBackend() : keyboard_(input_, kCanvas), pointer_(input_, canvas_, kCanvas) {
  canvas_.fit();
  // The page keeps files that change (the reading record) before the program goes on.
  setFilesChangedObserver([] { nuvra_host_keep_files(); });
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &canvas_, EM_FALSE, onResize);
  emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &canvas_, EM_FALSE,
                                           onFullScreenChange);
}

WebBackend::~WebBackend() {
  setFilesChangedObserver(nullptr);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE,
                                           nullptr);
}

uint64_t WebBackend::monotonicMs() const {
  return static_cast<uint64_t>(std::floor(emscripten_get_now()));
}

void WebBackend::present(const Machine& machine, bool visible) {
  canvas_.present(machine, visible);
}

void WebBackend::pumpInput(Machine& machine, uint32_t maxWaitMs) {
  // What came while the program was busy, and releases that waited for their tick.
  if (input_.deliver(machine)) return;
  if (maxWaitMs > 0) {
    waiting_ = true;
    nuvra_host_wait(maxWaitMs);
    waiting_ = false;
  }
  input_.deliver(machine);
}

// The machine has presented what was drawn before the wait (the clock does
// before every delay). Input that comes meanwhile stays queued for the next
// pumpInput.
void WebBackend::waitMs(uint32_t ms) {
  emscripten_sleep(ms);
}

void WebBackend::wake() {
  nuvra_host_wake();
}

}  // namespace pc
