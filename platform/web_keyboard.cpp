/*
 * Turns key events into host input: a key down or up pushes the current shift flags, a key down
 * also its key word if it has one, and both wake a waiting machine. The result goes back through
 * the callbacks to the browser, where true suppresses its default action. rightShift_ lives across
 * events because later events tell only that some Shift is held.
 */
#include "platform/web_keyboard.h"

#include <emscripten/html5.h>

#include <string_view>

#include "platform/browser_keys.h"
#include "platform/web_host.h"

namespace pc {
namespace {

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* e, void* user) {
  return static_cast<WebKeyboard*>(user)->keyDown(e->key, e->code, e->shiftKey, e->ctrlKey,
                                                  e->altKey, e->metaKey);
}

EM_BOOL onKeyUp(int, const EmscriptenKeyboardEvent* e, void* user) {
  return static_cast<WebKeyboard*>(user)->keyUp(e->key, e->code, e->shiftKey, e->ctrlKey, e->altKey,
                                                e->metaKey);
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* user) {
  static_cast<WebKeyboard*>(user)->focusLost();
  return EM_FALSE;
}

}  // namespace

WebKeyboard::WebKeyboard(HostInput& input, const char* target) : input_(input), target_(target) {
  listen(true);
}

WebKeyboard::~WebKeyboard() {
  listen(false);
}

void WebKeyboard::listen(bool on) {
  // The callbacks hold a bare pointer to this object, so null callbacks must replace them before
  // it is destroyed.
  void* user = on ? this : nullptr;
  emscripten_set_keydown_callback(target_, user, EM_TRUE, on ? onKeyDown : nullptr);
  emscripten_set_keyup_callback(target_, user, EM_TRUE, on ? onKeyUp : nullptr);
  emscripten_set_blur_callback(target_, user, EM_TRUE, on ? onBlur : nullptr);
}

bool WebKeyboard::keyDown(const char* key, const char* code, bool shift, bool ctrl, bool alt,
                          bool meta) {
  const BrowserKey k{key, code, shift, ctrl, alt, meta};
  if (std::string_view(code) == "ShiftRight") rightShift_ = true;
  const uint8_t flags = browserShiftFlags(k, rightShift_);
  const BrowserKeyAction action = browserKeyDown(k);
  // The flags are queued ahead of the key word they belong to.
  input_.push(HostEvent::shiftFlags(flags));
  if (action.keyWord) input_.push(HostEvent::key(*action.keyWord, flags));
  nuvra_host_wake();
  return action.holdBack;
}

bool WebKeyboard::keyUp(const char* key, const char* code, bool shift, bool ctrl, bool alt,
                        bool meta) {
  const BrowserKey k{key, code, shift, ctrl, alt, meta};
  // With no Shift held at all, the right one cannot be either, so this also clears it when its own
  // release was missed.
  if (std::string_view(code) == "ShiftRight" || !shift) rightShift_ = false;
  input_.push(HostEvent::shiftFlags(browserShiftFlags(k, rightShift_)));
  nuvra_host_wake();
  // Alt let go alone would open the browser's menu.
  return std::string_view(key) == "Alt";
}

void WebKeyboard::focusLost() {
  // A Shift let go while another element has the focus sends no key up here, so the state is
  // cleared now.
  rightShift_ = false;
  input_.push(HostEvent::shiftFlags(0));
}

}  // namespace pc
