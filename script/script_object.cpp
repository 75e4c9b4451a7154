#include "script/script_object.h"

#include <cstring>
#include <new>

#include "script/vocabulary.h"
#include "support/line_reader.h"

namespace nuvra {

ScriptObject::~ScriptObject() {
  freeText();
}

CommandResult ScriptObject::builtinCommand(const CommandTokens&) {
  return ResultNotHandled;
}

void ScriptObject::freeText() {
  if (ownsText) delete[] text;
  text = kEmptyText;
  ownsText = false;
}

void ScriptObject::setText(const char* newText, int16_t copy) {
  if (newText == nullptr) {
    freeText();
    return;
  }
  if (copy != 1) {
    freeText();
    text = newText;
    return;
  }
  // Copied before the old text goes, so that a script may be set from itself.
  const size_t size = std::strlen(newText) + 1;
  char* owned = new (std::nothrow) char[size];
  if (owned != nullptr) std::memcpy(owned, newText, size);
  freeText();
  if (owned != nullptr) {
    text = owned;
    ownsText = true;
  }
}

namespace {

bool endsLabelName(char c) {
  return c == '\0' || c == ' ' || c == '\t' || c == '\n';
}

}  // namespace

const char* findHandler(const ScriptObject& object, const char* name) {
  const char* text = object.text;
  if (std::strcmp(name, events::kClick) == 0) return text;

  const size_t length = std::strlen(name);
  for (const char* p = text; (p = std::strchr(p, ':')) != nullptr; ++p) {
    // A label's colon is the very first character of its line.
    if (p != text && p[-1] != '\n') continue;
    const char* label = p + 1;
    if (std::strncmp(label, name, length) != 0 || !endsLabelName(label[length])) continue;
    const char* next = std::strchr(label + length, '\n');
    // A label on the last line heads an empty handler.
    return next != nullptr ? next + 1 : label + std::strlen(label);
  }
  return nullptr;
}

bool hasClickHandler(const ScriptObject& object) {
  const char c = *skipBlanks(object.text);
  return c != '\0' && c != '\n' && c != ':';
}

}  // namespace nuvra
