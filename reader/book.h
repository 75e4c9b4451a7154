#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/book_archive.h"
#include "support/book_members.h"
#include "support/page_index.h"
#include "support/page_name.h"

namespace nuvra {

// What the Reader keeps of the open book.
struct Book {
  PageName name;  // empty while no book is open
  BookArchive archive;
  PageIndex pageIndex{PageIndex::kReaderCapacity};
  std::string title;
  // Set while closeBook runs: the book closes once, whatever the handlers of
  // its closing events ask for.
  bool closing = false;
};

// The steps of opening and closing a book that belong to the Reader and the
// subsystems it drives: its views, cards, timers, scripts and reading record.
class BookHost {
 public:
  virtual ~BookHost() = default;

  virtual Book& book() = 0;
  // The title bar shows title (a copy) and is repainted.
  virtual void setTitle(std::string_view title) = 0;
  // The Reader's own script: the book-level handlers; empty drops them.
  virtual void setBookScript(std::string_view script) = 0;
  virtual void killAllTimers() = 0;
  virtual bool isRunMode() = 0;
  virtual void sendToBackground(const char* message) = 0;
  virtual void sendToPage(const char* message) = 0;
  virtual void recordReading() = 0;
  virtual void clearPageCard() = 0;
  virtual void clearBackgroundCard() = 0;
  // Shows or hides the Reader's view, with repaint.
  virtual void showReaderView(bool visible) = 0;
  // CmdRunMode then CmdRestart: both cards run and the reading starts at the first page.
  virtual void startReading() = 0;
};

// The book name of a path: its base name, at most 8 characters, lower case
// with the first character upper case ("c:\libri\STORIA.NVB" gives "Storia").
PageName bookNameOf(std::string_view path);
// The book file a path names: its last component as given, with ".nvb" added
// when it has no extension ("c:\libri\lunghissimo" gives "lunghissimo.nvb").
std::string bookFileOf(std::string_view path);

int16_t openBook(BookHost& reader, std::string_view path);
int16_t chooseBook(BookHost& reader, std::optional<std::string_view> path);
void closeBook(BookHost& reader, bool record);
int16_t loadGlobal(BookHost& reader);

}  // namespace nuvra
