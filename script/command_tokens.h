#pragma once

#include <array>
#include <memory>

#include "script/script_constants.h"

namespace nuvra {

// One line of a script split into its command word and up to six arguments,
// each a heap copy; after the last present token only null pointers.
struct CommandTokens {
  std::array<char*, script::kTokenSlots> token{};

  // Null when the line had no command word.
  const char* command() const { return token[0]; }
  // Argument n (1 to 6), or null when absent.
  const char* argument(int n) const {
    return n >= 1 && n <= script::kMaxArguments ? token[n] : nullptr;
  }
  bool hasCommand() const { return token[0] != nullptr; }
  // The number of present tokens, the command word included.
  int count() const;
};

// Splits a line (ending at LF or NUL). Null only when the array itself cannot
// be allocated; a token that cannot be allocated ends the list there.
CommandTokens* tokenize(const char* line);
// Frees each token up to the first null, then the array. Null is allowed.
void freeTokens(CommandTokens* tokens);

struct TokensDeleter {
  void operator()(CommandTokens* tokens) const { freeTokens(tokens); }
};
using OwnedTokens = std::unique_ptr<CommandTokens, TokensDeleter>;

}  // namespace nuvra
