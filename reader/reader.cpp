#include "reader/reader.h"

#include "content/card_file.h"
#include "content/card_focus.h"
#include "content/content_globals.h"
#include "content/object_clicks.h"
#include "platform/bios_keyboard.h"
#include "platform/machine.h"
#include "reader/about_box.h"
#include "reader/bar_button.h"
#include "reader/command_interpreter.h"
#include "reader/input_catcher.h"
#include "reader/page_change.h"
#include "reader/reader_menus.h"
#include "reader/reader_observers.h"
#include "reader/reading_record.h"
#include "reader/send_message.h"
#include "reader/timers.h"
#include "script/dispatch.h"
#include "support/beep.h"
#include "support/line_reader.h"
#include "uibase/event.h"
#include "views/dispatcher.h"
#include "views/drawing.h"
#include "views/window.h"
#include "views/window_system.h"
#include "widgets/label.h"
#include "widgets/menu_panel.h"

Reader::Reader(std::optional<std::string> path) : bookPath(std::move(path)) {
  theReader = this;
  currentBookArchive = &bookData.archive;
  if (windowSystem.menuBar != nullptr)
    menus = createReaderMenus(static_cast<MenuPanel*>(windowSystem.menuBar));
  layout = buildReaderLayout(this);
  pageArea = layout.pageArea;
  caretView = layout.caret;
  backgroundCard = new Card(layout.pageArea->interior);
  pageCard = new Card(layout.pageArea->interior);
  // Page objects -> page card -> background card -> the book script.
  backgroundCard->ScriptObject::parent = this;
  pageCard->ScriptObject::parent = backgroundCard;
  backgroundCard->objectScriptLink = pageCard;
  pageCard->objectScriptLink = pageCard;
  ::pageCard = pageCard;
  ::backgroundCard = backgroundCard;
  if (EventDispatcher* d = currentDispatcher()) {
    d->idle = [this](int16_t) { idleWork(); };
    d->idleWorkDue = [] { return timerDue(clockTicks()); };
  }
  // Timers and the caret pause while a dialog or message box runs.
  inheritIdleCallback = 0;
}

Reader::~Reader() {
  ::killAllTimers();
  if (EventDispatcher* d = currentDispatcher()) {
    d->idle = nullptr;
    d->idleWorkDue = nullptr;
    // Neither the dispatcher nor the menu bar may go on pointing here.
    if (d->focus == this) d->setFocus(nullptr);
  }
  closeArchive(bookData.archive);
  ::pageCard = nullptr;
  ::backgroundCard = nullptr;
  currentBookArchive = nullptr;
  // The interpreter leaves the page card there for messages of the reader.
  currentObject = nullptr;
  if (theReader == this) theReader = nullptr;
}

void Reader::draw() {
  drawReaderBackdrop(bounds);
}

int32_t Reader::handle(int32_t message) {
  switch (message) {
    case MsgMouseDown:
      return MsgHandled;
    case MsgKey: {
      const EventDispatcher* d = currentDispatcher();
      return d != nullptr ? handleKey(d->keyCode, d->event.shift) : MsgHandled;
    }
    case CmdAbout:
      showAboutBox();
      return MsgHandled;
    case CmdOpenBook:
      chooseBook(*this, std::nullopt);
      updateMenus();
      if (!bookOpen()) handle(CmdExit);
      return MsgHandled;
    case CmdRestart:
      restartReading(*this);
      updateMenus();
      return MsgHandled;
    case CmdResume:
      if (!bookOpen() || closingEventsRun() ||
          fileExists(bookData.name.c_str(), reader::kRecordExtension) == 0)
        return MsgNotHandled;
      resumeReading(*this, recordFileName().c_str());
      updateMenus();
      return MsgHandled;
    case CmdRunMode:
      leavePageState(*this);
      setCardMode(*pageCard, ModeRun);
      setCardMode(*backgroundCard, ModeRun);
      show(layout.buttonBarInner, true);
      updateMenus();
      return MsgHandled;
    case CmdExit:
      exiting = true;
      closeBook(*this, true);
      stop();
      return MsgHandled;
    case CmdGoFirst:
      sendMessage(*this, *pageCard, reader::kGoFirst);
      return MsgHandled;
    case CmdGoPrev:
      sendMessage(*this, *pageCard, reader::kGoPrev);
      return MsgHandled;
    case CmdGoNext:
      sendMessage(*this, *pageCard, reader::kGoNext);
      return MsgHandled;
    case CmdReqBack:
      sendMessage(*this, *pageCard, reader::kReqBack);
      return MsgHandled;
    case CmdReturn:
      sendMessage(*this, *pageCard, reader::kReturn);
      return MsgHandled;
    case CmdHelp:
      sendMessage(*this, *pageCard, reader::kHelp);
      return MsgHandled;
    case CmdProceed:
      if (waitState != WaitNone && shiftHeld()) {
        autoAnswer();
        return MsgHandled;
      }
      return waitKey(KeyEnter);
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

bool Reader::shiftHeld() const {
  // A key carries the shift state of its moment; a click on the Proceed
  // button takes the state as it is now.
  const EventDispatcher* d = currentDispatcher();
  const uint16_t shift = d != nullptr && d->event.type == EvKey
                             ? d->event.shift
                             : pc::machine().keyboard().shiftFlags();
  return (shift & (pc::kShiftLeft | pc::kShiftRight)) != 0;
}

void Reader::idleWork() {
  const int32_t now = clockTicks();
  if (waitState == WaitString && caretView != nullptr && now >= nextBlinkTick) {
    setVisible(caretView, caretView->hidden != 0, true);
    nextBlinkTick = now + reader::kCaretBlinkTicks;
  }
  pollTimers(now, [this](ScriptObject& target, const char* text) {
    return sendMessage(*this, target, text);
  });
  if (readerObservers.idle) readerObservers.idle();
}

void Reader::updateMenus() {
  ReadingState state;
  state.bookOpen = bookOpen();
  const PageIndex& index = bookData.pageIndex;
  state.onFirstPage = index.current() != PageIndex::kNoPage && index.currentPage() == index.first();
  state.recordExists =
      state.bookOpen && fileExists(bookData.name.c_str(), reader::kRecordExtension) != 0;
  state.pageGreyed = pageCard->greyed;
  state.backgroundGreyed = backgroundCard->greyed;
  state.gosubStackEmpty = gosubStack.isEmpty() != 0;
  state.trailEmpty = trail.count == 0;
  state.steps = steps;
  state.waitState = waitState;
  ::updateMenus(state, menus, layout.barButtons);
}

Control* Reader::barButtonFor(int32_t command) const {
  for (BarButton* b : layout.barButtons) {
    if (b != nullptr && b->onCommand == command) return b;
  }
  return nullptr;
}

void Reader::setInputCatcher(bool active) {
  if (layout.inputCatcher != nullptr) layout.inputCatcher->active = active ? 1 : 0;
}

// A "quit" from an event of the opening (the first page's, "@canResume")
// has closed the book again before the event loop runs: it must not start.
int16_t Reader::initialize() {
  const int16_t opened =
      bookPath ? chooseBook(*this, std::string_view(*bookPath)) : chooseBook(*this, std::nullopt);
  return exiting ? 0 : opened;
}

CommandResult Reader::builtinCommand(const CommandTokens& tokens) {
  return interpretCommand(*this, tokens);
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
  if (layout.titleText != nullptr) {
    layout.titleText->setText(titleText.c_str(), 1);
    redraw(layout.titleText);
  }
  if (readerObservers.titleShown) readerObservers.titleShown(titleText);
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
