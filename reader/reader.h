#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "content/card.h"
#include "reader/book.h"
#include "reader/page_changes.h"
#include "reader/pending_navigation.h"
#include "reader/reader_commands.h"
#include "reader/reader_layout.h"
#include "reader/reader_menus.h"
#include "reader/run_request.h"
#include "reader/wait.h"
#include "script/gosub_stack.h"
#include "script/script_object.h"
#include "script/trail.h"
#include "views/application.h"
#include "views/control.h"

namespace nuvra {

// The application: the window interface's application view, the top script
// holder of every delivery chain (the book script, with the command
// interpreter as its built-ins) and the owner of a reading's state.
class Reader : public rqm::Application, public ScriptObject, public BookHost {
 public:
  explicit Reader(std::optional<std::string> bookPath);
  ~Reader() override;

  int32_t handle(int32_t message) override;
  void draw() override;
  int16_t initialize() override;
  CommandResult builtinCommand(const CommandTokens& tokens) override;

  // Enables and disables the menu items and bar buttons for the state of the
  // reading.
  void updateMenus();

  // Waits for keys and typed answers (reader/reader_waits.cpp).
  void enterWait(WaitState state);
  void leaveWait();
  void endWait(bool send);
  // 0 when the wait took the key, -1 when the key keeps its usual meaning.
  int32_t waitKey(uint16_t key);
  // Shift+Enter or a Shift-click on Proceed: the wait is answered as if
  // the reader had given the right answer.
  void autoAnswer();
  // Puts the caret of "inString" under the place of the next character of
  // object, or gives it back to the Reader hidden (null).
  void placeCaret(PageObject* object);

  // MsgKey: the key of the current dispatcher (reader/reader_keys.cpp).
  int32_t handleKey(uint16_t key, uint16_t shift);
  // The bar button of command: pressed for a moment and its command given,
  // or -1 when it is disabled.
  int32_t pressButton(int32_t command);
  // The bar button that gives command; null for other commands and before
  // the bar exists.
  rqm::Control* barButtonFor(int32_t command) const;
  // Presses on the page area are refused while set ("onKey", "inString").
  void setInputCatcher(bool active);
  // A Shift key held at the moment of the command being handled.
  bool shiftHeld() const;
  // The idle work of the event loop: the caret's blinking and the timers.
  void idleWork();

  // Tab and Shift+Tab: the page's objects first, then the background's.
  int32_t focusNext();
  int32_t focusPrev();

  // The page now loaded in the page card.
  const PageName& pageShown() const { return pageCard->cardFile; }
  ScriptObject& script() { return *this; }
  bool bookOpen() const { return !bookData.name.empty(); }
  // While the closing events of the page or of the book run, what their
  // handlers ask for (a page change, a reload, a resume, a program, a close)
  // is not done; a "quit" while a page is left waits for the change to end.
  bool closingEventsRun() const { return bookData.closing || changes.leavingPage; }
  // The reading record's file name: the book name and ".ilr".
  std::string recordFileName() const;

  // BookHost.
  Book& book() override { return bookData; }
  void setTitle(std::string_view title) override;
  void setBookScript(std::string_view script) override;
  void killAllTimers() override;
  bool isRunMode() override { return pageCard->cardMode == ModeRun; }
  void sendToBackground(const char* message) override;
  void sendToPage(const char* message) override;
  void recordReading() override;
  void clearPageCard() override;
  void clearBackgroundCard() override;
  void showReaderView(bool visible) override;
  void startReading() override;

  // The title bar, the page area with the two cards in its interior, the
  // input catcher over it, the button bar and the caret.
  ReaderLayout layout;
  rqm::View* pageArea = nullptr;  // layout.pageArea
  // The items of "~File" and "~Vai" that change with the reading.
  ReaderMenus menus;
  rqm::View* caretView = nullptr;  // layout.caret
  Card* backgroundCard = nullptr;
  Card* pageCard = nullptr;
  // Set by CmdExit: the event loop must not start, or go on, after it.
  bool exiting = false;
  std::optional<std::string> bookPath;
  Book bookData;
  std::string titleText;

  // The state of the reading, each piece in a type of its own.
  PageChanges changes;        // the page changes under way
  Wait wait;                  // "onKey", "inString", "fwd"
  PendingNavigation pending;  // what the running message asked for
  RunRequest runRequest;      // the arguments of the "run" asked for
  GosubStack gosubStack{GosubStack::kReaderCapacity};
  Trail trail{Trail::kReaderCapacity};
  // The person's answer for each program a book has run in this session,
  // under "<book>\n<program>": true when it may start.
  std::map<std::string, bool> runAnswers;
};

// Copies text into a fixed buffer, cut to fit with its NUL.
template <size_t N>
void copyText(std::array<char, N>& buffer, std::string_view text) {
  const size_t n = text.size() < N - 1 ? text.size() : N - 1;
  text.copy(buffer.data(), n);
  buffer[n] = '\0';
}

}  // namespace nuvra
