#pragma once

#include <array>
#include <cstring>

#include "reader/reader_limits.h"
#include "script/command_tokens.h"

namespace nuvra {

// A "run" as its message asked for it, kept until the message has been
// handled and runProgram carries it out: the arguments copied one after
// another with their NULs, and their addresses.
struct RunRequest {
  std::array<char*, limits::kRunArgSlots> args{};
  std::array<char, limits::kRunTextSize> text{};
  // While the program runs: the message for the page afterwards (":text").
  std::array<char, limits::kWaitTextSize> afterMessage{};

  // Copies the arguments of a "run" line; one that no longer fits the area
  // ends the list there.
  void record(const CommandTokens& tokens) {
    args.fill(nullptr);
    size_t used = 0;
    size_t slot = 0;
    for (int i = 1; tokens.argument(i) != nullptr && slot + 1 < limits::kRunArgSlots; ++i) {
      const size_t length = std::strlen(tokens.argument(i)) + 1;
      if (used + length > text.size()) break;
      std::memcpy(text.data() + used, tokens.argument(i), length);
      args[slot++] = text.data() + used;
      used += length;
    }
  }
};

}  // namespace nuvra
