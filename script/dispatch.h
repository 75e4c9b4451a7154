#pragma once

#include "script/command_tokens.h"
#include "script/script_constants.h"
#include "script/script_object.h"

namespace nuvra {

// Runs the handler of the command word in the object's own script, each line
// sent to the same object. ResultNotHandled when the script has no handler.
CommandResult runHandler(ScriptObject& object, const CommandTokens& tokens);

// Offers the message to the object's handlers, then its built-ins, then to
// its parent; what nobody takes is reported once, from the top. Never
// ResultNotHandled. Tokens without a command word do nothing: ResultDone.
// Past kMaxDeliveryDepth nested deliveries it reports the stack as full, and
// every delivery then fails until the outermost one has ended.
CommandResult dispatch(ScriptObject& object, const CommandTokens& tokens);

// Tokenizes a message text and dispatches it. The core of every message the
// reader sends.
CommandResult executeText(ScriptObject& object, const char* messageText);

// The number of deliveries running now, one per nested dispatch and per
// DeliveryScope alive.
int deliveryDepth();

// Counts as one delivery while it lives. The reader holds one over each
// message it sends and the navigation that follows it, so that page changes
// nested in page events stop at the same depth as handlers that send to
// each other.
class DeliveryScope {
 public:
  DeliveryScope();
  ~DeliveryScope();
  DeliveryScope(const DeliveryScope&) = delete;
  DeliveryScope& operator=(const DeliveryScope&) = delete;
};

}  // namespace nuvra
