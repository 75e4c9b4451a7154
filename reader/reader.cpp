/*
 * Connects the window system to the book's scripts and keeps the two cards on which a page is
 * shown. Commands arrive in handle, which does the work at once or sends a script message that
 * starts at the page card; the command interpreter is reached through builtinCommand. Between
 * events the dispatcher calls idleWork for the caret and the timers. The constructor publishes the
 * Reader and its cards in appState, contentState and the dispatcher, and the destructor withdraws
 * them.
 */
#include "reader/reader.h"

#include "content/card_file.h"
#include "content/card_focus.h"
#include "content/content_state.h"
#include "platform/bios_keyboard.h"
#include "platform/machine.h"
#include "reader/about_box.h"
#include "reader/app_state.h"
#include "reader/bar_button.h"
#include "reader/command_interpreter.h"
#include "reader/input_catcher.h"
#include "reader/page_change.h"
#include "reader/reader_limits.h"
#include "reader/reader_menus.h"
#include "reader/reader_observers.h"
#include "reader/reading_record.h"
#include "reader/send_message.h"
#include "reader/timers.h"
#include "script/dispatch.h"
#include "script/script_state.h"
#include "script/vocabulary.h"
#include "support/beep.h"
#include "support/line_reader.h"
#include "uibase/event.h"
#include "uibase/keys.h"
#include "views/dispatcher.h"
#include "views/drawing.h"
#include "views/window.h"
#include "views/window_system.h"
#include "widgets/label.h"
#include "widgets/menu_panel.h"

namespace nuvra {

Reader::Reader(std::optional<std::string> path) : bookPath(std::move(path)) {
  appState.reader = this;
  contentState.currentBookArchive = &bookData.archive;
  if (rqm::windowSystem.menuBar != nullptr)
    menus = createReaderMenus(static_cast<rqm::MenuPanel*>(rqm::windowSystem.menuBar));
  layout = buildReaderLayout(this);
  pageArea = layout.pageArea;
  caretView = layout.caret;
  // The layout has to be built before this, since both cards are made from the interior of its
  // page area.
  backgroundCard = new Card(layout.pageArea->interior);
  pageCard = new Card(layout.pageArea->interior);
  // Page objects -> page card -> background card -> the book script.
  backgroundCard->ScriptObject::parent = this;
  pageCard->ScriptObject::parent = backgroundCard;
  backgroundCard->objectScriptLink = pageCard;
  pageCard->objectScriptLink = pageCard;
  contentState.pageCard = pageCard;
  contentState.backgroundCard = backgroundCard;
  if (rqm::EventDispatcher* d = rqm::currentDispatcher()) {
    // This callback captures the Reader itself, which is why the destructor has to clear it.
    d->idle = [this](int16_t) { idleWork(); };
    d->idleWorkDue = [] { return timerDue(clockTicks()); };
  }
  // Timers and the caret pause while a dialog or message box runs.
  rqm::windowSystem.inheritIdleCallback = false;
}

Reader::~Reader() {
  nuvra::killAllTimers();
  if (rqm::EventDispatcher* d = rqm::currentDispatcher()) {
    d->idle = nullptr;
    d->idleWorkDue = nullptr;
    // Neither the dispatcher nor the menu bar may go on pointing here.
    if (d->focus == this) d->setFocus(nullptr);
  }
  closeArchive(bookData.archive);
  contentState.pageCard = nullptr;
  contentState.backgroundCard = nullptr;
  contentState.currentBookArchive = nullptr;
  // The interpreter leaves the page card there for messages of the reader.
  scriptState.currentObject = nullptr;
  // Cleared only if it still names this Reader, so that another one registered since then keeps
  // its place.
  if (appState.reader == this) appState.reader = nullptr;
}

void Reader::draw() {
  drawReaderBackdrop(bounds);
}

int32_t Reader::handle(int32_t message) {
  switch (message) {
    case rqm::MsgMouseDown:
      return rqm::MsgHandled;
    case rqm::MsgKey: {
      const rqm::EventDispatcher* d = rqm::currentDispatcher();
      return d != nullptr ? handleKey(d->keyCode, d->event.shift) : rqm::MsgHandled;
    }
    case CmdAbout:
      showAboutBox();
      return rqm::MsgHandled;
    case CmdOpenBook:
      chooseBook(*this, std::nullopt);
      updateMenus();
      // A choice that ends with no book open leaves nothing to read, so the application exits.
      if (!bookOpen()) handle(CmdExit);
      return rqm::MsgHandled;
    case CmdRestart:
      restartReading(*this);
      updateMenus();
      return rqm::MsgHandled;
    case CmdResume:
      // The record is looked up again here, whatever the menu showed; during closing events a
      // resume is turned down, because the page or book is already being left.
      if (!bookOpen() || closingEventsRun() || !fileExists(bookData.name.c_str(), kRecordExtension))
        return rqm::MsgNotHandled;
      resumeReading(*this, recordFileName().c_str());
      updateMenus();
      return rqm::MsgHandled;
    case CmdRunMode:
      // The wait, its steps and the timers end before the cards change mode, so none of them
      // carries over into the run.
      leavePageState(*this);
      setCardMode(*pageCard, ModeRun);
      setCardMode(*backgroundCard, ModeRun);
      rqm::show(layout.buttonBarInner, true);
      updateMenus();
      return rqm::MsgHandled;
    case CmdExit:
      // Set before the book is closed, so that initialize, if it is still opening the book,
      // returns 0 and the event loop does not start.
      exiting = true;
      closeBook(*this, true);
      stop();
      return rqm::MsgHandled;
    case CmdGoFirst:
      // The navigation commands are not carried out here. Each goes as a message to the page card
      // and may climb through the background to the book script, so that handlers on the way can
      // take part; sendMessage then performs the page change asked for.
      sendMessage(*this, *pageCard, commands::kGoFirst);
      return rqm::MsgHandled;
    case CmdGoPrev:
      sendMessage(*this, *pageCard, commands::kGoPrev);
      return rqm::MsgHandled;
    case CmdGoNext:
      sendMessage(*this, *pageCard, commands::kGoNext);
      return rqm::MsgHandled;
    case CmdReqBack:
      sendMessage(*this, *pageCard, commands::kReqBack);
      return rqm::MsgHandled;
    case CmdReturn:
      sendMessage(*this, *pageCard, commands::kReturn);
      return rqm::MsgHandled;
    case CmdHelp:
      sendMessage(*this, *pageCard, commands::kHelp);
      return rqm::MsgHandled;
    case CmdProceed:
      if (wait.state != WaitNone && shiftHeld()) {
        autoAnswer();
        return rqm::MsgHandled;
      }
      // Without Shift, or with no wait under way, Proceed acts as the Enter key, and waitKey's
      // result is passed back unchanged.
      return waitKey(rqm::KeyEnter);
    case CmdRefuse:
      errorBeep();
      return rqm::MsgHandled;
    case CmdFocusNext:
      return focusNext();
    case CmdFocusPrev:
      return focusPrev();
    case CmdUpdateMenus:
      updateMenus();
      return rqm::MsgHandled;
    case CmdRepaintPage:
      repaintPage(*this);
      return rqm::MsgHandled;
    case CmdReloadPage:
      reloadPage(*this, false, true);
      return rqm::MsgHandled;
    case CmdDeliverClick:
      // With no clicked object there is nobody to send to: the click is dropped but still counts
      // as handled.
      if (contentState.clickedObject != nullptr)
        sendMessage(*this, *contentState.clickedObject, contentState.handlerNameBuffer);
      return rqm::MsgHandled;
    default:
      return rqm::MsgNotHandled;
  }
}

bool Reader::shiftHeld() const {
  // A key carries the shift state of its moment; a click on the Proceed
  // button takes the state as it is now.
  const rqm::EventDispatcher* d = rqm::currentDispatcher();
  const uint16_t shift = d != nullptr && d->event.type == rqm::EvKey
                             ? d->event.shift
                             : pc::machine().keyboard().shiftFlags();
  // Either Shift key is enough; the other bits of the flags are masked out.
  return (shift & (pc::kShiftLeft | pc::kShiftRight)) != 0;
}

void Reader::idleWork() {
  const int32_t now = clockTicks();
  if (wait.state == WaitString && caretView != nullptr && now >= wait.nextBlinkTick) {
    // The present hidden flag is passed as the new visibility, so each call flips the caret:
    // hidden becomes shown, shown becomes hidden.
    rqm::setVisible(caretView, caretView->hidden, true);
    // Counted from now, not from the tick that was due: if 100 was due and it is 150, the caret
    // flips once and next at 150 plus the interval, without catching up.
    wait.nextBlinkTick = now + limits::kCaretBlinkTicks;
  }
  pollTimers(now, [this](ScriptObject& target, const char* text) {
    return sendMessage(*this, target, text);
  });
  if (appState.observers.idle) appState.observers.idle();
}

void Reader::updateMenus() {
  ReadingState state;
  state.bookOpen = bookOpen();
  const PageIndex& index = bookData.pageIndex;
  // kNoPage is tested first, so the current page's name is compared only when there is a current
  // page.
  state.onFirstPage = index.current() != PageIndex::kNoPage && index.currentPage() == index.first();
  state.recordExists = state.bookOpen && fileExists(bookData.name.c_str(), kRecordExtension);
  state.pageGreyed = pageCard->greyed;
  state.backgroundGreyed = backgroundCard->greyed;
  state.gosubStackEmpty = gosubStack.isEmpty();
  state.trailEmpty = trail.count == 0;
  state.steps = wait.steps;
  state.waitState = wait.state;
  nuvra::updateMenus(state, menus, layout.barButtons);
}

// Slots of the bar may be null and are skipped; the first button with the command wins.
rqm::Control* Reader::barButtonFor(int32_t command) const {
  for (BarButton* b : layout.barButtons) {
    if (b != nullptr && b->onCommand == command) return b;
  }
  return nullptr;
}

void Reader::setInputCatcher(bool active) {
  if (layout.inputCatcher != nullptr) layout.inputCatcher->active = active;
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
  // Focus moves only in run mode, and only with no wait or a WaitForward; in other waits the key
  // is left unhandled.
  if ((wait.state != WaitNone && wait.state != WaitForward) || pageCard->cardMode != ModeRun)
    return rqm::MsgNotHandled;
  // If the background holds the focus, the step stays there. Otherwise the page card is tried, and
  // only its 0 passes the step on: from the page's last object, Tab goes to the background.
  if (focusHolder(*backgroundCard) != nullptr) {
    moveCardFocus(*backgroundCard, ObjFocusNext);
  } else if (moveCardFocus(*pageCard, ObjFocusNext) == 0) {
    moveCardFocus(*backgroundCard, ObjFocusNext);
  }
  return rqm::MsgHandled;
}

int32_t Reader::focusPrev() {
  if ((wait.state != WaitNone && wait.state != WaitForward) || pageCard->cardMode != ModeRun)
    return rqm::MsgNotHandled;
  // The mirror image of focusNext: the page card steps back while it holds the focus, otherwise
  // the background goes first and the page is tried on its 0.
  if (focusHolder(*pageCard) != nullptr) {
    moveCardFocus(*pageCard, ObjFocusPrev);
  } else if (moveCardFocus(*backgroundCard, ObjFocusPrev) == 0) {
    moveCardFocus(*pageCard, ObjFocusPrev);
  }
  return rqm::MsgHandled;
}

std::string Reader::recordFileName() const {
  return std::string(bookData.name.view()) + kRecordExtension;
}

void Reader::setTitle(std::string_view title) {
  // Stored first because the label needs text ending in NUL, which a string_view does not promise;
  // titleText supplies it.
  titleText = title;
  if (layout.titleText != nullptr) {
    layout.titleText->setText(titleText.c_str(), 1);
    rqm::redraw(layout.titleText);
  }
  if (appState.observers.titleShown) appState.observers.titleShown(titleText);
}

void Reader::setBookScript(std::string_view script) {
  // The copy adds the closing NUL that the view may lack; an empty script is passed on as null.
  const std::string copy(script);
  ScriptObject::setText(copy.empty() ? nullptr : copy.c_str(), 1);
}

void Reader::killAllTimers() {
  // The qualifier is needed: a plain killAllTimers() would find this member and call itself
  // without end.
  nuvra::killAllTimers();
}

void Reader::sendToBackground(const char* message) {
  // Starts at the background card, whose parent is the Reader, so the page card is not on the way.
  sendMessage(*this, *backgroundCard, message);
}

void Reader::sendToPage(const char* message) {
  sendMessage(*this, *pageCard, message);
}

void Reader::recordReading() {
  nuvra::recordReading(*this, recordFileName().c_str());
}

void Reader::clearPageCard() {
  // Goes through emptyCard, not clearCard, so that cardClears is counted and timers, waits and
  // held presses tied to the card's objects are dropped.
  emptyCard(*this, *pageCard);
}

void Reader::clearBackgroundCard() {
  emptyCard(*this, *backgroundCard);
}

void Reader::showReaderView(bool visible) {
  rqm::setVisible(this, visible, true);
}

void Reader::startReading() {
  // Run mode has to come first: changePage sends its events only if the page card is already in
  // ModeRun, so in the other order the first page could open without "@openPage".
  handle(CmdRunMode);
  handle(CmdRestart);
}

}  // namespace nuvra
