#pragma once

#include <cstdint>

#include "script/command_tokens.h"
#include "script/script_constants.h"

namespace nuvra {

// A script holder: every page object, every card and the Reader embed one.
// Messages no handler of this script takes go on to the parent.
class ScriptObject {
 public:
  ScriptObject() = default;
  explicit ScriptObject(ScriptObject* parentObject) : parent(parentObject) {}
  virtual ~ScriptObject();
  ScriptObject(const ScriptObject&) = delete;
  ScriptObject& operator=(const ScriptObject&) = delete;

  // Commands this holder knows without a script; the Reader's is the command
  // interpreter.
  virtual CommandResult builtinCommand(const CommandTokens& tokens);

  // Null gives the empty text. With copy equal to 1 the text is copied and
  // owned (empty when the copy cannot be made); otherwise it is referenced.
  void setText(const char* newText, int16_t copy);

  // Never null; the empty string when there is no script.
  const char* text = kEmptyText;
  bool ownsText = false;
  ScriptObject* parent = nullptr;

 private:
  static constexpr const char* kEmptyText = "";
  void freeText();
};

// The first line of the handler of a message name, or null when the script
// has no label for it. For "@click" the start of the text, never null.
const char* findHandler(const ScriptObject& object, const char* name);

// Whether the script opens with a line that is not a label (a comment counts).
bool hasClickHandler(const ScriptObject& object);

}  // namespace nuvra
