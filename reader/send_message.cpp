/*
 * Runs a message through the script chain and carries out the navigation it left in reader.pending
 * once the handlers have returned. The request is cleared before the message runs and taken into a
 * local copy afterwards. The delivery scope lasts until the end, so messages sent during the page
 * change still count towards the nesting depth.
 */
#include "reader/send_message.h"

#include "reader/app_state.h"
#include "reader/navigation.h"
#include "reader/reader.h"
#include "reader/reader_observers.h"
#include "reader/run_program.h"
#include "script/dispatch.h"

namespace nuvra {

CommandResult sendMessage(Reader& reader, ScriptObject& object, const char* text) {
  const DeliveryScope delivery;
  reader.pending.clear();
  if (text == nullptr) text = "";
  if (appState.observers.messageSending) appState.observers.messageSending(object, text);
  const CommandResult result = executeText(object, text);
  if (appState.observers.messageSent) appState.observers.messageSent(result);
  // The events of the page change send messages of their own, which reset
  // the pending navigation: it is taken out first.
  const PendingNavigation pending = reader.pending.take();
  int16_t action = pending.action;
  // A navigation asked for while closing events run is dropped, since a change is already under
  // way. A quit is kept for after that change, unless the book is closing.
  if (action != PendingNone && reader.closingEventsRun()) {
    if (action == PendingQuit && !reader.bookData.closing) reader.changes.quitAfterChange = true;
    action = PendingNone;
  }
  const PageName& target = pending.targetPage;
  const bool noTrail = pending.noTrail;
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
  reader.pending.clear();
  return result;
}

}  // namespace nuvra
