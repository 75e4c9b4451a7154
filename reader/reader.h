#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "content/card.h"
#include "reader/book.h"
#include "reader/reader_commands.h"
#include "script/gosub_stack.h"
#include "script/script_object.h"
#include "script/trail.h"
#include "views/application.h"

// The application: the window interface's application view, the top script
// holder of every delivery chain (the book script, with the command
// interpreter as its built-ins) and the owner of a reading's state.
class Reader : public Application, public ScriptObject, public BookHost {
 public:
  // The page area and, inside its one-pixel frame, the two cards.
  static constexpr Point kPageAreaOrigin{15, 48};
  static constexpr Point kPageAreaSize{610, 350};

  explicit Reader(std::optional<std::string> bookPath);
  ~Reader() override;

  int32_t handle(int32_t message) override;
  int16_t initialize() override;
  CommandResult builtinCommand(const CommandTokens& tokens) override;

  // Enables and disables the menu items and bar buttons for the state of the
  // reading; the layout that holds them fills this in.
  virtual void updateMenus() {}
  // Puts the caret of "inString" after the typed text of object, or takes it
  // away (null); the layout that holds the caret fills this in.
  virtual void placeCaret(PageObject* object) { static_cast<void>(object); }

  // Waits for keys and typed answers.
  void enterWait(WaitState state);
  void leaveWait();
  void endWait(bool send);

  // Tab and Shift+Tab: the page's objects first, then the background's.
  int32_t focusNext();
  int32_t focusPrev();

  // The page now loaded in the page card.
  const PageName& pageShown() const { return pageCard->cardFile; }
  ScriptObject& script() { return *this; }
  bool bookOpen() const { return !bookData.name.empty(); }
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

  View* pageArea = nullptr;
  Card* backgroundCard = nullptr;
  Card* pageCard = nullptr;
  // Counts the emptying of either card, which frees the scripts and objects
  // on it: a handler whose holder went with them must not go on.
  uint32_t cardClears = 0;
  int16_t waitState = WaitNone;
  int16_t steps = 0;
  std::optional<std::string> bookPath;
  Book bookData;
  std::string titleText;
  GosubStack gosubStack{GosubStack::kReaderCapacity};
  Trail trail{Trail::kReaderCapacity};
  int16_t pendingAction = PendingNone;
  int16_t noTrail = 0;
  PageName targetPage;
  std::array<char*, reader::kRunArgSlots> runArgs{};
  std::array<char, reader::kRunTextSize> runText{};
  std::array<char, reader::kWaitTextSize> afterRunMessage{};
  ScriptObject* waitTarget = nullptr;
  PageObject* inputObject = nullptr;
  std::array<char, reader::kWaitTextSize> waitMessage{};
  uint16_t keyA = 0;
  uint16_t keyB = 0;
  std::array<char, reader::kWaitTextSize> expectedText{};
  std::array<char, reader::kWaitTextSize> typedText{};
};

// The one Reader, for the idle function and the timers; null when none exists.
inline Reader* theReader = nullptr;

// Copies text into a fixed buffer, cut to fit with its NUL.
template <size_t N>
void copyText(std::array<char, N>& buffer, std::string_view text) {
  const size_t n = text.size() < N - 1 ? text.size() : N - 1;
  text.copy(buffer.data(), n);
  buffer[n] = '\0';
}
