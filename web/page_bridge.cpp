/*
 * Carries requests from the web page into the reader and reports back what the reader does.
 * Requests are mostly just stored and the machine woken; idle(), called by the reader's loop, then
 * carries them out, so that they run between the reader's own steps. In the other direction the
 * observers set by install() send events at once, while changes of text only set textChanged_, and
 * the next idle() sends the text if it really differs. install() has to run before the first
 * reading, and sessionStarted() and sessionEnded() enclose each one.
 */
#include "web/page_bridge.h"

#include <cstring>
#include <vector>

#include "content/content_messages.h"
#include "content/content_state.h"
#include "content/hyper_text.h"
#include "content/page_object.h"
#include "platform/bios_keys.h"
#include "platform/cp437.h"
#include "platform/dos_directory.h"
#include "platform/machine.h"
#include "platform/web_backend.h"
#include "platform/web_host.h"
#include "reader/app_state.h"
#include "reader/book.h"
#include "reader/input_catcher.h"
#include "reader/reader.h"
#include "reader/reader_observers.h"
#include "uibase/event_queue.h"
#include "views/dispatcher.h"
#include "views/window_system.h"
#include "web/book_place.h"
#include "web/page_text.h"
#include "widgets/message_box.h"

extern "C" {
// The page's side, in web/page_library.js.
void nuvra_page_event(const char* kind, const char* utf8);
void nuvra_page_text(const char* json);
}

namespace nuvraweb {
namespace {

// How long a wait for a book sleeps before it looks again; the page's
// request wakes it at once.
constexpr uint32_t kBookWaitMs = 1000;

}  // namespace

// Built on the first call and kept in one place from then on, which the observers need because
// they hold a pointer to it.
PageBridge& pageBridge() {
  static PageBridge bridge;
  return bridge;
}

void PageBridge::install() {
  nuvra::appState.observers.pageShown = [this](const nuvra::PageName& page) {
    event("page", pc::cp437ToUtf8(page.view()));
    textChanged_ = true;
  };
  // A message may have changed what the page shows, so this only asks for a comparison; sendText()
  // drops a text that turns out the same.
  nuvra::appState.observers.messageSent = [this](nuvra::CommandResult) { textChanged_ = true; };
  nuvra::appState.observers.titleShown = [this](std::string_view title) {
    event("title", pc::cp437ToUtf8(title));
    textChanged_ = true;
  };
  nuvra::appState.observers.idle = [this] { idle(); };
  rqm::setMessageObserver(
      [this](std::string_view text) { event("message", pc::cp437TextToUtf8(text)); });
  pc::machine().onRunProgram = [this](const std::string& program,
                                      const std::vector<std::string>& args) {
    std::string line = pc::cp437ToUtf8(program);
    for (const std::string& a : args)
      line += " " + pc::cp437ToUtf8(a);
    event("run", line);
  };
}

std::string PageBridge::waitForBook() {
  // A wait may end by timeout or because a press woke it, so the book is looked for again each
  // time.
  while (!book_) {
    // The screen of the reading that ended (its text mode) is shown meanwhile.
    pc::machine().presentIfChanged();
    nuvra_host_wait(kBookWaitMs);
  }
  std::string path = std::move(*book_);
  // Moving the string out leaves the optional set; without the reset the next wait would return at
  // once.
  book_.reset();
  return path;
}

void PageBridge::sessionStarted() {
  reading_ = true;
  textChanged_ = true;
  event("reading", "1");
}

void PageBridge::sessionEnded() {
  sendTones();
  reading_ = false;
  // A press left over belongs to the book just closed. A waiting book_ is kept, and waitForBook()
  // then returns it. Clearing lastText_ lets the next reading send its text even if it is the
  // same, while textVersion_ goes on counting so that old presses do not match.
  press_.reset();
  lastText_.clear();
  event("reading", "0");
}

void PageBridge::openBook(std::string path) {
  book_ = std::move(path);
  pc::webBackend()->wake();
}

// The three numbers are positions in the text sent under this version, so they are checked against
// it when idle() takes the press. A second press before then replaces the first.
void PageBridge::pressHotWord(uint32_t version, int card, int object, int hotWord) {
  press_ = HotWordPress{version, card, object, hotWord};
  pc::webBackend()->wake();
}

void PageBridge::pressOk() {
  // Goes in as an Enter key through the normal input, so whatever is reading keys at the time
  // receives it.
  pc::webBackend()->input().push(pc::HostEvent::key(pc::kKeyEnter, 0));
  pc::webBackend()->wake();
}

std::string PageBridge::state() const {
  const rqm::EventDispatcher* d = rqm::currentDispatcher();
  const rqm::EventQueue* queue = rqm::windowSystem.queue;
  pc::Machine& m = pc::machine();
  const pc::WebBackend* web = pc::webBackend();
  // Requests not yet taken, waiting keys, queued events and a mouse action in progress each count
  // as work still to do. Between readings the answer is false.
  const bool idle = reading_ && web != nullptr && web->waitingForInput() && !book_ && !press_ &&
                    !m.keyboard().keyWaiting() && (queue == nullptr || queue->eventCount() == 0) &&
                    (d == nullptr || d->mouseState == rqm::MouseIdle);
  std::string out = std::string("{\"reading\":") + (reading_ ? "true" : "false") +
                    ",\"idle\":" + (idle ? "true" : "false") + ",\"page\":\"";
  if (nuvra::appState.reader != nullptr && nuvra::appState.reader->bookOpen())
    out += pc::cp437ToUtf8(nuvra::appState.reader->pageShown().view());
  out += "\",\"clock\":" + std::to_string(m.clock().milliseconds()) + ",\"pointer\":[" +
         std::to_string(m.mouse().x()) + "," + std::to_string(m.mouse().y()) + "],\"caret\":";
  const rqm::View* caret =
      nuvra::appState.reader != nullptr ? nuvra::appState.reader->caretView : nullptr;
  // The caret's rectangle is given only while the reader waits for a typed string; otherwise the
  // field is null.
  if (caret != nullptr && nuvra::appState.reader->wait.state == nuvra::WaitString) {
    const vistel::Rect& r = caret->bounds;
    out += "[" + std::to_string(r.x1) + "," + std::to_string(r.y1) + "," + std::to_string(r.x2) +
           "," + std::to_string(r.y2) + "]";
  } else {
    out += "null";
  }
  return out + "}";
}

void PageBridge::idle() {
  sendTones();
  if (nuvra::appState.reader == nullptr) return;
  // A book goes before a press. If both are waiting, the press stays for a later idle(), where its
  // version decides whether it still applies.
  if (book_) {
    // As "Apri libro" does, with the page's book in place of the chooser's.
    const BookPlace book = bookPlace(std::move(*book_));
    // Cleared before the book is opened, so a request made during the opening is neither lost nor
    // mixed with this one.
    book_.reset();
    pc::changeDirectory(book.directory);
    nuvra::chooseBook(*nuvra::appState.reader, book.file);
    nuvra::appState.reader->updateMenus();
    // With no book open there is nothing to read, so the reader is told to exit and main() goes
    // back to waiting.
    if (!nuvra::appState.reader->bookOpen()) nuvra::appState.reader->handle(nuvra::CmdExit);
  } else if (press_) {
    const HotWordPress press = *press_;
    press_.reset();
    pressHotWordNow(press);
  }
  // Before the reader waits again, so the page's text is never behind it.
  if (textChanged_ && nuvra::appState.reader != nullptr) sendText();
}

// As a click on the hot word would be: refused while the page takes no
// presses, and otherwise the hot word's event run on its object.
void PageBridge::pressHotWordNow(const HotWordPress& press) {
  nuvra::Reader& reader = *nuvra::appState.reader;
  if (press.version != textVersion_) return;  // the page's text has changed since
  nuvra::PageObject* object = objectAt(reader, press.card, press.object);
  if (object == nullptr || object->mode != nuvra::ModeRun || press.hotWord < 1) return;
  const std::vector<bool> live = nuvra::liveHotWords(*object);
  // Hot words count from 1 and the vector from 0: number 3 looks at live[2], and is dropped when
  // there are only two.
  if (static_cast<size_t>(press.hotWord) > live.size() || !live[press.hotWord - 1]) return;
  if (reader.layout.inputCatcher != nullptr && reader.layout.inputCatcher->active) {
    reader.handle(nuvra::CmdRefuse);
    return;
  }
  // The command takes no arguments, so the object and the handler's name must be in contentState
  // before it is sent.
  nuvra::contentState.clickedObject = object;
  const std::string target =
      nuvra::hotWordTargetText(object->text, static_cast<int16_t>(press.hotWord));
  std::strncpy(nuvra::contentState.handlerNameBuffer, target.c_str(), nuvra::kHandlerNameSize - 1);
  // strncpy writes no terminator when the name fills the space it was given; a longer name is cut
  // to kHandlerNameSize - 1 characters.
  nuvra::contentState.handlerNameBuffer[nuvra::kHandlerNameSize - 1] = '\0';
  reader.handle(nuvra::CmdDeliverClick);
  textChanged_ = true;
}

void PageBridge::sendText() {
  textChanged_ = false;
  std::string text = pageTextJson(*nuvra::appState.reader);
  // Compared without the version, which would make every text look new. An unchanged text keeps
  // its number, so presses on it stay valid; the first text sent is version 1.
  if (text == lastText_) return;
  lastText_ = std::move(text);
  const std::string json = "{\"version\":" + std::to_string(++textVersion_) + "," + lastText_ + "}";
  nuvra_page_text(json.c_str());
}

// Tones are logged by the speaker when they end.
void PageBridge::sendTones() {
  // Calls nuvra_page_event directly, since event() calls this method first and the two would
  // recurse while the log has entries.
  pc::PcSpeaker& speaker = pc::machine().speaker();
  if (speaker.log().empty()) return;
  for (const pc::SpeakerEvent& e : speaker.log()) {
    if (e.hz != 0)
      nuvra_page_event("beep", (std::to_string(e.hz) + " " + std::to_string(e.durationMs)).c_str());
  }
  speaker.clearLog();
}

void PageBridge::event(const char* kind, const std::string& utf8) {
  // Tones already logged go out first, so the page hears of them before the event that followed.
  sendTones();
  nuvra_page_event(kind, utf8.c_str());
}

}  // namespace nuvraweb
