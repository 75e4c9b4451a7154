#pragma once

#include <cstdint>

namespace nuvra {

// What a delivery of a message answers.
enum CommandResult : int16_t {
  ResultNotHandled = 0,  // not handled here: the message goes on to the parent
  ResultDone = 1,        // handled: the running handler goes on with its next line
  ResultStop = 2,        // handled, and the running handler stops
  ResultError = 3,       // reported with showMessage; the running handler stops
};

namespace script {

// Element 0 is the command word, 1 to 6 the arguments, element 7 always null.
inline constexpr int kTokenSlots = 8;
inline constexpr int kMaxStoredTokens = 7;
inline constexpr int kMaxArguments = kMaxStoredTokens - 1;

// Stands for the free-stack test of the original target: nested deliveries
// (handlers that send to each other) stop at this depth. A level costs a few
// hundred bytes of real stack, a few kilobytes under AddressSanitizer, and
// the built-ins that nest through sendMessage add their own frames: 256
// levels fit the default thread stack with room to spare, and no book needs
// anywhere near as many.
inline constexpr int kMaxDeliveryDepth = 256;

// Below this much free far heap no message is tokenized.
inline constexpr uint32_t kMinFreeHeap = 2048;

}  // namespace script

}  // namespace nuvra
