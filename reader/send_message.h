#pragma once

#include "script/script_constants.h"
#include "script/script_object.h"

namespace nuvra {

class Reader;

// Runs one message through the chain from object, then carries out the one
// navigation it asked for (go, gosub, return, goBack, run or quit).
CommandResult sendMessage(Reader& reader, ScriptObject& object, const char* text);

}  // namespace nuvra
