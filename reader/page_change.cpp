#include "reader/page_change.h"

#include <cstring>

#include "content/card_file.h"
#include "content/card_focus.h"
#include "platform/translation.h"
#include "reader/app_state.h"
#include "reader/reader.h"
#include "reader/reader_observers.h"
#include "reader/reading_record.h"
#include "reader/send_message.h"
#include "reader/texts.h"
#include "reader/timers.h"
#include "script/vocabulary.h"
#include "support/line_reader.h"
#include "uibase/event_queue.h"
#include "uibase/mouse_source.h"
#include "views/dispatcher.h"
#include "views/drawing.h"
#include "views/window_system.h"
#include "widgets/message_box.h"

namespace nuvra {
namespace {

void flushPendingInput() {
  if (rqm::windowSystem.queue != nullptr) rqm::windowSystem.queue->flushEvents();
}

bool covers(const vistel::Rect& outer, const vistel::Rect& inner) {
  return outer.x1 <= inner.x1 && outer.y1 <= inner.y1 && outer.x2 >= inner.x2 &&
         outer.y2 >= inner.y2;
}

// The handlers run while a page is left ("@closePage", "@closeBkg") still
// see the card's objects: the timers and blinkers they start on them, a
// wait that answers to one of them and a press held on one go with the
// objects.
void forgetObjectsOf(Reader& reader, Card& card) {
  const auto holds = [&card](const rqm::View* view) {
    for (const rqm::View* v = card.firstChild; v != nullptr; v = v->next)
      if (v == view) return view != nullptr;
    return false;
  };
  const auto holdsScript = [&card](const ScriptObject* script) {
    for (rqm::View* v = card.firstChild; v != nullptr; v = v->next) {
      const auto* object = dynamic_cast<const PageObject*>(v);
      if (object != nullptr && static_cast<const ScriptObject*>(object) == script) return true;
    }
    return false;
  };
  std::erase_if(appState.timerList, [&](const std::unique_ptr<Timer>& t) {
    return holdsScript(t->owner) || holds(t->blinkTarget());
  });
  if (reader.wait.state != WaitNone &&
      (holdsScript(reader.wait.target) || holds(reader.wait.inputObject)))
    reader.leaveWait();
  // A press held on one of them (a timer changed the page meanwhile) follows
  // a view that goes: it is given up, and its release clicks nothing.
  if (rqm::EventDispatcher* d = rqm::currentDispatcher(); d != nullptr && holds(d->captured)) {
    d->captured = nullptr;
    d->mouseState = rqm::MouseIdle;
  }
}

void loadWithCursorHidden(Reader& reader, Card& card, const char* name) {
  rqm::hideCursor();
  loadCard(card, name, reader.bookData.archive);
  rqm::showCursor();
}

}  // namespace

int16_t changePage(Reader& reader, const char* name) {
  PageIndex& index = reader.bookData.pageIndex;
  const bool first = index.current() == PageIndex::kNoPage;
  if (!first && std::strcmp(name, index.currentPage().c_str()) == 0) return 1;
  if (index.goTo(name) == 0) {
    rqm::showMessage(pc::translate(texts::kNamedFormat), pc::translate(texts::kPageNotFound), name);
    flushPendingInput();
    return 0;
  }
  const uint32_t change = ++reader.changes.count;
  leavePageState(reader);
  Card& page = *reader.pageCard;
  Card& background = *reader.backgroundCard;
  const bool events = page.cardMode == ModeRun;
  // Copies: the event handlers below may change the page again.
  const PageName newPage = index.currentPage();
  const PageName newBackground = index.currentBackground();
  const bool backgroundChanged = !(newBackground == background.cardFile);

  // A handler may close the book ("quit"): nothing of the change goes on.
  const auto send = [&](const char* event) {
    sendMessage(reader, page, event);
    return reader.bookOpen();
  };
  // The page being left may not send the reader elsewhere: the change it
  // is told of has already been decided (the index is on the new page).
  const auto sendLeaving = [&](const char* event) {
    const bool wasLeaving = reader.changes.leavingPage;
    reader.changes.leavingPage = true;
    sendMessage(reader, page, event);
    reader.changes.leavingPage = wasLeaving;
    return reader.bookOpen();
  };
  const auto abandoned = [&reader] {
    reader.changes.quitAfterChange = false;
    flushPendingInput();
    return int16_t{0};
  };

  moveCardFocus(background, ObjFocusClear);
  if (events && !first && !sendLeaving(events::kClosePage)) return abandoned();
  emptyCard(reader, page);
  if (backgroundChanged) {
    // The page card is empty: its script passes these to the background's.
    if (events && !first && !sendLeaving(events::kCloseBkg)) return abandoned();
    emptyCard(reader, background);
    if (!newBackground.empty()) {
      loadWithCursorHidden(reader, background, newBackground.c_str());
      if (events && !send(events::kOpenBkg)) return abandoned();
      // The background sent the reader on: that change has shown its page,
      // and this one's page is never loaded over it.
      if (reader.changes.count != change) {
        flushPendingInput();
        return 1;
      }
    }
  }
  rqm::hideCursor();
  loadCard(page, newPage.c_str(), reader.bookData.archive);
  repaintPage(reader);
  rqm::showCursor();
  if (appState.observers.pageShown) appState.observers.pageShown(newPage);
  if (events && !send(events::kOpenPage)) return abandoned();
  checkCards(reader);
  flushPendingInput();
  if (reader.changes.quitAfterChange) {
    reader.changes.quitAfterChange = false;
    reader.handle(CmdExit);
  }
  return 1;
}

void emptyCard(Reader& reader, Card& card) {
  ++reader.changes.cardClears;
  forgetObjectsOf(reader, card);
  clearCard(card);
}

void leavePageState(Reader& reader) {
  reader.leaveWait();
  reader.wait.steps = 0;
  killAllTimers();
}

void reloadPage(Reader& reader, bool alsoBackground, bool repaint) {
  leavePageState(reader);
  moveCardFocus(*reader.backgroundCard, ObjFocusClear);
  emptyCard(reader, *reader.pageCard);
  const PageIndex& index = reader.bookData.pageIndex;
  if (alsoBackground) {
    emptyCard(reader, *reader.backgroundCard);
    if (!index.currentBackground().empty())
      loadWithCursorHidden(reader, *reader.backgroundCard, index.currentBackground().c_str());
  }
  loadWithCursorHidden(reader, *reader.pageCard, index.currentPage().c_str());
  if (repaint) repaintPage(reader);
  reader.updateMenus();
}

void unloadCards(Reader& reader) {
  leavePageState(reader);
  moveCardFocus(*reader.backgroundCard, ObjFocusClear);
  emptyCard(reader, *reader.pageCard);
  emptyCard(reader, *reader.backgroundCard);
}

// The repaint starts at the topmost view that paints the whole page area. A
// card that its card record moved, shrank or hid paints only part of it, or
// nothing: the repaint then starts further down, at worst at the area itself.
void repaintPage(Reader& reader) {
  Card& page = *reader.pageCard;
  Card& background = *reader.backgroundCard;
  rqm::View* area = page.View::parent != nullptr ? page.View::parent : &page;
  const vistel::Rect whole = area->bounds;
  const auto paintsWhole = [&whole](const rqm::View& v) {
    return v.isOpaqueVisible() && covers(v.bounds, whole);
  };
  rqm::View* start = area;
  if (paintsWhole(page)) {
    start = &page;
  } else if (paintsWhole(background)) {
    start = &background;
  }
  if (start != &page) {
    // A picture that covers the whole background repaints everything behind
    // the page; the last one in list order is the one on top.
    for (rqm::View* v = background.firstChild; v != nullptr; v = v->next) {
      if (paintsWhole(*v)) start = v;
    }
  }
  rqm::redrawArea(start, whole);
}

void checkCards(Reader& reader) {
  const Card& page = *reader.pageCard;
  const Card& background = *reader.backgroundCard;
  if (!page.loadValid)
    rqm::showMessage(pc::translate(texts::kNamedFormat), pc::translate(texts::kPageInvalid),
                     page.cardFile.c_str());
  if (!background.loadValid)
    rqm::showMessage(pc::translate(texts::kNamedFormat), pc::translate(texts::kBackgroundInvalid),
                     background.cardFile.c_str());
  if (!page.loadValid) reader.handle(CmdRunMode);
}

void restartReading(Reader& reader, bool offerResume) {
  reader.gosubStack.clear();
  reader.trail.clear();
  changePage(reader, reader.bookData.pageIndex.first().c_str());
  if (offerResume && reader.bookOpen() &&
      fileExists(reader.bookData.name.c_str(), kRecordExtension))
    sendMessage(reader, *reader.pageCard, events::kCanResume);
}

}  // namespace nuvra
