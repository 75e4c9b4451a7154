#include "reader/send_message.h"

#include "reader/app_state.h"
#include "reader/navigation.h"
#include "reader/reader.h"
#include "reader/reader_observers.h"
#include "reader/run_program.h"
#include "script/dispatch.h"

namespace nuvra {
namespace {

void resetPending(Reader& reader) {
  reader.pendingAction = PendingNone;
  reader.noTrail = 0;
}

}  // namespace

CommandResult sendMessage(Reader& reader, ScriptObject& object, const char* text) {
  const DeliveryScope delivery;
  resetPending(reader);
  if (text == nullptr) text = "";
  if (appState.observers.messageSending) appState.observers.messageSending(object, text);
  const CommandResult result = executeText(object, text);
  if (appState.observers.messageSent) appState.observers.messageSent(result);
  // The events of the page change send messages of their own, which reset
  // the pending fields: the action is taken out of them first.
  int16_t action = reader.pendingAction;
  if (action != PendingNone && reader.closingEventsRun()) {
    if (action == PendingQuit && !reader.bookData.closing) reader.quitAfterChange = true;
    action = PendingNone;
  }
  const PageName target = reader.targetPage;
  const bool noTrail = reader.noTrail != 0;
  resetPending(reader);
  switch (action) {
    case PendingGo:
      goPage(reader, target, noTrail);
      break;
    case PendingGosub:
      gosubPage(reader, target, noTrail);
      break;
    case PendingReturn:
      returnPage(reader);
      break;
    case PendingGoBack:
      goBackPage(reader);
      break;
    case PendingRun:
      runProgram(reader);
      break;
    default:
      break;
  }
  if (action != PendingNone) reader.updateMenus();
  if (action == PendingQuit) reader.handle(CmdExit);
  resetPending(reader);
  return result;
}

}  // namespace nuvra
