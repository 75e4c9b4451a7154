#pragma once

#include "platform/host_input.h"

namespace pc {

// The keyboard of the web back end: the page's key events on the canvas,
// while it has the focus, become BIOS key words in the host input; the
// browser's own meaning of the keys the reader reads is held back.
class WebKeyboard {
 public:
  // Listens on the element the CSS selector names.
  WebKeyboard(HostInput& input, const char* target);
  ~WebKeyboard();
  WebKeyboard(const WebKeyboard&) = delete;
  WebKeyboard& operator=(const WebKeyboard&) = delete;

  // A key down or up as the page tells it; true when the browser must not act on it.
  bool keyDown(const char* key, const char* code, bool shift, bool ctrl, bool alt, bool meta);
  bool keyUp(const char* key, const char* code, bool shift, bool ctrl, bool alt, bool meta);
  // The canvas lost the focus: no key is held any more.
  void focusLost();

 private:
  void listen(bool on);

  HostInput& input_;
  const char* target_;
  bool rightShift_ = false;
};

}  // namespace pc
