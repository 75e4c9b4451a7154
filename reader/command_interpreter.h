#pragma once

#include <cstdint>

#include "script/command_tokens.h"
#include "script/script_constants.h"

namespace nuvra {

class PageObject;
class Reader;

// The built-in vocabulary of the book language: the Reader's builtinCommand.
// Navigation only records the pending action and stops the handler.
CommandResult interpretCommand(Reader& reader, const CommandTokens& tokens);

// The first object of that exact name on the page card, else on the
// background card; null for an empty name or none.
PageObject* findObject(Reader& reader, const char* name);

// The default when argument is null; otherwise its decimal value as strtol
// reads it, truncated to 16 bits (70000 gives 4464), then kept within
// minimum and maximum.
int16_t clampArg(const char* argument, int16_t fallback, int16_t minimum, int16_t maximum);

}  // namespace nuvra
