#pragma once

#include <cstdint>

namespace pc {

// The speaker of the web back end: a square wave of the page's WebAudio,
// heard once the browser lets the page sound (after the first key or click).
class WebSpeaker {
 public:
  void on(uint32_t hz);
  void off();
};

}  // namespace pc
