/*
 * Opens and closes books on behalf of a BookHost and keeps its Book in step. chooseBook tries a
 * given path and then the chooser until a book opens or the user cancels, and only after success
 * shows the view and starts the reading. openBook closes the old book, then goes through archive,
 * version, page index and global file in that order. A book counts as open while its name is set,
 * so a failure after that point clears the name and closes the archive again.
 */
#include "reader/book.h"

#include "platform/ascii.h"
#include "platform/byte_order.h"
#include "platform/translation.h"
#include "reader/texts.h"
#include "script/vocabulary.h"
#include "support/globuf.h"
#include "support/line_reader.h"
#include "widgets/dir_saver.h"
#include "widgets/file_chooser.h"
#include "widgets/host_name.h"
#include "widgets/message_box.h"

namespace nuvra {
namespace {

constexpr const char* kChooserPattern = "*.nvb";

constexpr unsigned kByteBits = 8;
constexpr unsigned kByteMask = 0xFF;

// The required version packs two numbers into 16 bits, the first in the high byte: 0x0203 is shown
// as 2 and 3.
bool checkVersion(const Book& book) {
  const pc::Loaded<uint16_t> required = readRequiredVersion(book.archive, book.name.view());
  switch (required.fault.code) {
    case pc::FaultCode::None:
      return true;
    case pc::FaultCode::VersionTooNew:
      rqm::showMessage(pc::translate(texts::kBookTooNew), kReaderVersionText,
                       required.value >> kByteBits, required.value & kByteMask);
      return false;
    default:  // missing or too short to hold its words
      rqm::showMessage(pc::translate(texts::kBookUnreadable),
                       rqm::shownHostName(book.name.view()).c_str());
      return false;
  }
}

// Runs the book chooser and gives the chosen path, or nothing when cancelled.
std::optional<std::string> runBookChooser() {
  auto* chooser = new rqm::FileChooser();
  const int32_t answer =
      chooser->run(pc::translate(texts::kChooseBook), "", kChooserPattern, nullptr);
  // Copied out before the chooser is destroyed, because nameText belongs to it.
  std::string chosen = chooser->nameText;
  chooser->destroy(rqm::DestroyDefault);
  if (answer != rqm::MsgOk) return std::nullopt;
  return chosen;
}

}  // namespace

PageName bookNameOf(std::string_view path) {
  const size_t slash = path.find_last_of("\\/:");
  std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Only the last dot ends the name, so "a.b.nvb" keeps "a.b". Without a dot the search gives npos
  // and substr keeps the whole name.
  base = base.substr(0, base.find_last_of('.'));
  PageName name(base);
  for (char& c : name.bytes)
    c = pc::asciiLower(c);
  name.bytes[0] = pc::asciiUpper(name.bytes[0]);
  return name;
}

// The book name is only the first 8 characters, which may well name another file.
std::string bookFileOf(std::string_view path) {
  const rqm::SplitPath split = rqm::splitPath(path);
  std::string file = std::string(split.name) + std::string(split.extension);
  if (split.extension.empty()) file += kBookExtension;
  return file;
}

int16_t openBook(BookHost& reader, std::string_view path) {
  if (path.empty()) return 0;
  // The old book goes before the new file is tried, so a failed open does not bring it back.
  closeBook(reader, true);
  if (rqm::changeDirectoryTo(path, true) == 0) return 0;  // a directory failure goes on

  const PageName name = bookNameOf(path);
  if (name.empty()) return 0;
  Book& book = reader.book();
  const std::string file = bookFileOf(path);
  openArchiveFile(book.archive, file);
  switch (book.archive.fault.code) {
    case pc::FaultCode::None:
      break;
    case pc::FaultCode::NotABook:
      rqm::showMessage(pc::translate(texts::kNotABook), rqm::shownHostName(file).c_str());
      return 0;
    default:
      rqm::showMessage(pc::translate(texts::kBookNotFound), rqm::shownHostName(file).c_str());
      return 0;
  }
  // Set before the checks, because the version, the page index and the global file are all read
  // under this name.
  book.name = name;
  if (!checkVersion(book)) {
    book.name.clear();
    closeArchive(book.archive);
    return 0;
  }

  bool ok = false;
  book.pageIndex.load(book.archive, book.name.view());
  switch (book.pageIndex.fault().code) {
    case pc::FaultCode::None:
      ok = loadGlobal(reader) != 0;
      if (!ok) rqm::showMessage("%s", pc::translate(texts::kBadGlobal));
      break;
    case pc::FaultCode::IndexEmpty:
      rqm::showMessage("%s", pc::translate(texts::kNoPages));
      break;
    default: {  // missing or unreadable
      const std::string index = rqm::shownHostName(path) + std::string(PageIndex::kExtension);
      rqm::showMessage(pc::translate(texts::kBookNotFound), index.c_str());
      break;
    }
  }
  if (!ok) {
    book.name.clear();
    closeArchive(book.archive);
  }
  return ok ? 1 : 0;
}

// Without a global file the title and book script stay as they are. The result follows the fault
// alone, not whether the file exists.
int16_t loadGlobal(BookHost& reader) {
  Book& book = reader.book();
  const pc::Loaded<GlobalText> global = readGlobalFile(book.archive, book.name.view());
  if (global.value.exists) {
    book.title = global.value.title;
    reader.setTitle(book.title);
    if (!global.value.script.empty()) reader.setBookScript(global.value.script.c_str());
  }
  return global.fault.ok() ? 1 : 0;
}

int16_t chooseBook(BookHost& reader, std::optional<std::string_view> path) {
  // Without a path ok starts at 0, which leads straight to the chooser.
  int16_t ok = path ? openBook(reader, *path) : 0;
  while (ok == 0) {
    const std::optional<std::string> chosen = runBookChooser();
    if (!chosen) break;
    ok = openBook(reader, *chosen);
  }
  if (ok != 0) {
    reader.showReaderView(true);
    reader.startReading();
  }
  return ok;
}

void closeBook(BookHost& reader, bool record) {
  Book& book = reader.book();
  // A close asked for by the closing handlers themselves is the one running.
  if (book.closing) return;
  // Comes before the test of the name, so timers stop even when no book is open.
  reader.killAllTimers();
  if (book.name.empty()) return;
  book.closing = true;
  // The reverse of the order of a page change.
  if (reader.isRunMode()) {
    reader.sendToBackground(events::kCloseBkg);
    reader.sendToPage(events::kClosePage);
  }
  // A reading that stands on the first page leaves no record. This has to come before the clearing
  // below, while the name and the cards still belong to the book.
  if (record && !(book.pageIndex.currentPage() == book.pageIndex.first())) reader.recordReading();
  reader.clearPageCard();
  reader.clearBackgroundCard();
  closeArchive(book.archive);
  book.title.clear();
  reader.setTitle("");
  reader.setBookScript("");
  // Emptied before closing is reset, so a later close finds no book and returns once the timers
  // are stopped.
  book.name.clear();
  book.closing = false;
  reader.showReaderView(false);
}

}  // namespace nuvra
