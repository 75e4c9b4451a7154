#include "reader/reader.h"

#include "content/card_file.h"
#include "content/card_focus.h"
#include "content/content_globals.h"
#include "content/object_clicks.h"
#include "reader/command_interpreter.h"
#include "reader/page_change.h"
#include "reader/reading_record.h"
#include "reader/send_message.h"
#include "reader/timers.h"
#include "script/dispatch.h"
#include "support/beep.h"
#include "support/line_reader.h"
#include "uibase/event.h"
#include "views/dispatcher.h"
#include "views/drawing.h"
#include "views/window_system.h"

namespace {

// The page area's frame is one pixel wide; the cards fill what it encloses.
constexpr int16_t kPageAreaFrame = 1;

}  // namespace

Reader::Reader(std::optional<std::string> path) : bookPath(std::move(path)) {
  theReader = this;
  currentBookArchive = &bookData.archive;
  pageArea = new View(this, kPageAreaOrigin, kPageAreaSize);
  auto* interior = new View(pageArea, Point{kPageAreaFrame, kPageAreaFrame},
                            Point{static_cast<int16_t>(kPageAreaSize.x - 2 * kPageAreaFrame),
                                  static_cast<int16_t>(kPageAreaSize.y - 2 * kPageAreaFrame)});
  backgroundCard = new Card(interior);
  pageCard = new Card(interior);
  // Page objects -> page card -> background card -> the book script.
  backgroundCard->ScriptObject::parent = this;
  pageCard->ScriptObject::parent = backgroundCard;
  backgroundCard->objectScriptLink = pageCard;
  pageCard->objectScriptLink = pageCard;
  ::pageCard = pageCard;
  ::backgroundCard = backgroundCard;
  if (EventDispatcher* d = currentDispatcher()) {
    d->idle = [this](int16_t) {
      pollTimers(clockTicks(), [this](ScriptObject& target, const char* text) {
        return sendMessage(*this, target, text);
      });
    };
  }
  // Timers and the caret pause while a dialog or message box runs.
  inheritIdleCallback = 0;
}

Reader::~Reader() {
  ::killAllTimers();
  if (EventDispatcher* d = currentDispatcher()) d->idle = nullptr;
  closeArchive(bookData.archive);
  ::pageCard = nullptr;
  ::backgroundCard = nullptr;
  currentBookArchive = nullptr;
  // The interpreter leaves the page card there for messages of the reader.
  currentObject = nullptr;
  if (theReader == this) theReader = nullptr;
}

int32_t Reader::handle(int32_t message) {
  switch (message) {
    case MsgMouseDown:
      return MsgHandled;
    case CmdRestart:
      restartReading(*this);
      updateMenus();
      return MsgHandled;
    case CmdResume:
      if (!bookOpen() || fileExists(bookData.name.c_str(), reader::kRecordExtension) == 0)
        return MsgNotHandled;
      resumeReading(*this, recordFileName().c_str());
      updateMenus();
      return MsgHandled;
    case CmdRunMode:
      leavePageState(*this);
      setCardMode(*pageCard, ModeRun);
      setCardMode(*backgroundCard, ModeRun);
      updateMenus();
      return MsgHandled;
    case CmdExit:
      closeBook(*this, true);
      stop();
      return MsgHandled;
    case CmdGoFirst:
      sendMessage(*this, *pageCard, "goFirst");
      return MsgHandled;
    case CmdGoPrev:
      sendMessage(*this, *pageCard, "goPrev");
      return MsgHandled;
    case CmdGoNext:
      sendMessage(*this, *pageCard, "goNext");
      return MsgHandled;
    case CmdReqBack:
      sendMessage(*this, *pageCard, "reqBack");
      return MsgHandled;
    case CmdReturn:
      sendMessage(*this, *pageCard, "return");
      return MsgHandled;
    case CmdHelp:
      sendMessage(*this, *pageCard, "help");
      return MsgHandled;
    case CmdRefuse:
      errorBeep();
      return MsgHandled;
    case CmdFocusNext:
      return focusNext();
    case CmdFocusPrev:
      return focusPrev();
    case CmdUpdateMenus:
      updateMenus();
      return MsgHandled;
    case CmdRepaintPage:
      repaintPage(*this);
      return MsgHandled;
    case CmdReloadPage:
      reloadPage(*this, false, true);
      return MsgHandled;
    case CmdDeliverClick:
      if (clickedObject != nullptr) sendMessage(*this, *clickedObject, handlerNameBuffer);
      return MsgHandled;
    default:
      return MsgNotHandled;
  }
}

int16_t Reader::initialize() {
  if (bookPath) return chooseBook(*this, std::string_view(*bookPath));
  return chooseBook(*this, std::nullopt);
}

CommandResult Reader::builtinCommand(const CommandTokens& tokens) {
  return interpretCommand(*this, tokens);
}

void Reader::enterWait(WaitState state) {
  waitState = state;
  if (state != WaitForward) moveCardFocus(*pageCard, ObjFocusClear);
  if (windowSystem.queue != nullptr) windowSystem.queue->flushEvents();
  updateMenus();
}

void Reader::leaveWait() {
  waitState = WaitNone;
  placeCaret(nullptr);
  updateMenus();
}

void Reader::endWait(bool send) {
  leaveWait();
  ++steps;
  if (send && waitTarget != nullptr) sendMessage(*this, *waitTarget, waitMessage.data());
  updateMenus();
}

int32_t Reader::focusNext() {
  if ((waitState != WaitNone && waitState != WaitForward) || pageCard->cardMode != ModeRun)
    return MsgNotHandled;
  if (focusHolder(*backgroundCard) != nullptr) {
    moveCardFocus(*backgroundCard, ObjFocusNext);
  } else if (moveCardFocus(*pageCard, ObjFocusNext) == 0) {
    moveCardFocus(*backgroundCard, ObjFocusNext);
  }
  return MsgHandled;
}

int32_t Reader::focusPrev() {
  if ((waitState != WaitNone && waitState != WaitForward) || pageCard->cardMode != ModeRun)
    return MsgNotHandled;
  if (focusHolder(*pageCard) != nullptr) {
    moveCardFocus(*pageCard, ObjFocusPrev);
  } else if (moveCardFocus(*backgroundCard, ObjFocusPrev) == 0) {
    moveCardFocus(*pageCard, ObjFocusPrev);
  }
  return MsgHandled;
}

std::string Reader::recordFileName() const {
  return std::string(bookData.name.view()) + reader::kRecordExtension;
}

void Reader::setTitle(std::string_view title) {
  titleText = title;
}

void Reader::setBookScript(std::string_view script) {
  const std::string copy(script);
  ScriptObject::setText(copy.empty() ? nullptr : copy.c_str(), 1);
}

void Reader::killAllTimers() {
  ::killAllTimers();
}

void Reader::sendToBackground(const char* message) {
  sendMessage(*this, *backgroundCard, message);
}

void Reader::sendToPage(const char* message) {
  sendMessage(*this, *pageCard, message);
}

void Reader::recordReading() {
  ::recordReading(*this, recordFileName().c_str());
}

void Reader::clearPageCard() {
  emptyCard(*this, *pageCard);
}

void Reader::clearBackgroundCard() {
  emptyCard(*this, *backgroundCard);
}

void Reader::showReaderView(bool visible) {
  setVisible(this, visible, true);
}

void Reader::startReading() {
  handle(CmdRunMode);
  handle(CmdRestart);
}
