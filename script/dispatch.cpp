#include "script/dispatch.h"

#include "platform/heap.h"
#include "platform/translation.h"
#include "script/script_state.h"
#include "script/texts.h"
#include "support/line_reader.h"
#include "widgets/message_box.h"

namespace nuvra {
namespace {

// Sends one handler line to the object; ResultDone for a line without a
// command word.
CommandResult runLine(ScriptObject& object, const char* line) {
  scriptState.currentObject = &object;
  OwnedTokens tokens(tokenize(line));
  CommandResult result = ResultDone;
  if (tokens && tokens->hasCommand()) result = dispatch(object, *tokens);
  tokens.reset();
  scriptState.currentObject = nullptr;
  return result;
}

}  // namespace

int deliveryDepth() {
  return scriptState.deliveryDepth;
}

DeliveryScope::DeliveryScope() {
  ++scriptState.deliveryDepth;
}
DeliveryScope::~DeliveryScope() {
  if (--scriptState.deliveryDepth == 0) scriptState.runaway = false;
}

CommandResult runHandler(ScriptObject& object, const CommandTokens& tokens) {
  if (!tokens.hasCommand()) return ResultNotHandled;
  const char* line = findHandler(object, tokens.command());
  if (line == nullptr) return ResultNotHandled;

  CommandResult result = ResultDone;
  for (; line != nullptr; line = nextLine(line)) {
    const char* p = skipBlanks(line);
    if (*p == '\0' || *p == '\n' || *p == '\'') continue;
    // Any line whose first non-blank is a colon ends the handler.
    if (*p == ':') break;
    result = runLine(object, p);
    // A line that stops the handler may have changed the page and freed this
    // script with it: its text is not read again.
    if (result == ResultStop || result == ResultError) break;
  }
  return result;
}

CommandResult dispatch(ScriptObject& object, const CommandTokens& tokens) {
  if (!tokens.hasCommand()) return ResultDone;
  if (scriptState.runaway) return ResultError;
  if (scriptState.deliveryDepth >= script::kMaxDeliveryDepth) {
    scriptState.runaway = true;
    rqm::showMessage("%s", pc::translate(texts::kDeliveryTooDeep));
    ++scriptState.errorsShown;
    return ResultError;
  }
  const DeliveryScope delivery;

  CommandResult result = runHandler(object, tokens);
  if (result == ResultNotHandled) result = object.builtinCommand(tokens);
  if (result != ResultNotHandled) return result;
  if (object.parent != nullptr) return dispatch(*object.parent, tokens);
  rqm::showMessage(pc::translate(texts::kUnknownCommandFormat),
                   pc::translate(texts::kUnknownCommand), tokens.command());
  ++scriptState.errorsShown;
  return ResultError;
}

CommandResult executeText(ScriptObject& object, const char* messageText) {
  if (pc::heap::freeMemory() < script::kMinFreeHeap) {
    rqm::showMessage("%s", pc::translate(texts::kNoMemoryForMessage));
    ++scriptState.errorsShown;
    return ResultError;
  }
  OwnedTokens tokens(tokenize(messageText != nullptr ? messageText : ""));
  // The reserve checked above is meant to hold the line's tokens; a heap that
  // still refuses them gets the same message.
  if (!tokens) {
    rqm::showMessage("%s", pc::translate(texts::kNoMemoryForMessage));
    ++scriptState.errorsShown;
    return ResultError;
  }
  return dispatch(object, *tokens);
}

}  // namespace nuvra
