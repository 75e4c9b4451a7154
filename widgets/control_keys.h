#pragma once

#include <cstdint>

namespace rqm {

// Key codes the controls react to, beyond the dialog keys of views/messages.h:
// the character for keys that have one, the scan code times 256 otherwise.
enum : uint16_t {
  KeyBackspace = 8,
  KeyLineFeed = 10,
  KeyFirstCharacter = 32,
  KeyLastCharacter = 255,
  KeyHome = 0x4700,
  KeyUp = 0x4800,
  KeyPageUp = 0x4900,
  KeyLeft = 0x4B00,
  KeyRight = 0x4D00,
  KeyEnd = 0x4F00,
  KeyDown = 0x5000,
  KeyPageDown = 0x5100,
  KeyDelete = 0x5300,
};

}  // namespace rqm
