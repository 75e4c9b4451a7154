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

// The second word of the version member: the lowest reader version for the
// book. Nothing when the member is missing or too short to hold it.
std::optional<uint16_t> readRequiredVersion(const Book& book) {
  BookMember member;
  pc::Stream* stream = openMember(member, book.archive, book.name.view(), kVersionExtension);
  if (stream == nullptr) return std::nullopt;
  uint8_t words[4];
  const bool complete = stream->read(words, sizeof words) == sizeof words;
  closeMember(member);
  if (!complete) return std::nullopt;
  return pc::readLe16(words + 2);
}

bool checkVersion(const Book& book) {
  const std::optional<uint16_t> required = readRequiredVersion(book);
  if (!required) {
    rqm::showMessage(pc::translate(texts::kBookUnreadable),
                     rqm::shownHostName(book.name.view()).c_str());
    return false;
  }
  if (*required > kReaderVersion) {
    rqm::showMessage(pc::translate(texts::kBookTooNew), kReaderVersionText, *required >> kByteBits,
                     *required & kByteMask);
    return false;
  }
  return true;
}

// Runs the book chooser and gives the chosen path, or nothing when cancelled.
std::optional<std::string> runBookChooser() {
  auto* chooser = new rqm::FileChooser();
  const int32_t answer =
      chooser->run(pc::translate(texts::kChooseBook), "", kChooserPattern, nullptr);
  std::string chosen = chooser->nameText;
  chooser->destroy(rqm::DestroyDefault);
  if (answer != rqm::MsgOk) return std::nullopt;
  return chosen;
}

}  // namespace

PageName bookNameOf(std::string_view path) {
  const size_t slash = path.find_last_of("\\/:");
  std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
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
  closeBook(reader, true);
  if (rqm::changeDirectoryTo(path, true) == 0) return 0;  // a directory failure goes on

  const PageName name = bookNameOf(path);
  if (name.empty()) return 0;
  Book& book = reader.book();
  const std::string file = bookFileOf(path);
  switch (openArchiveFile(book.archive, file)) {
    case OpenArchiveResult::NotFound:
      rqm::showMessage(pc::translate(texts::kBookNotFound), rqm::shownHostName(file).c_str());
      return 0;
    case OpenArchiveResult::NotABook:
      rqm::showMessage(pc::translate(texts::kNotABook), rqm::shownHostName(file).c_str());
      return 0;
    case OpenArchiveResult::Opened:
      break;
  }
  book.name = name;
  if (!checkVersion(book)) {
    book.name.clear();
    closeArchive(book.archive);
    return 0;
  }

  bool ok = false;
  if (book.pageIndex.load(book.archive, book.name.view()) == 0) {
    const std::string index = rqm::shownHostName(path) + std::string(PageIndex::kExtension);
    rqm::showMessage(pc::translate(texts::kBookNotFound), index.c_str());
  } else if (book.pageIndex.count() == 0) {
    rqm::showMessage("%s", pc::translate(texts::kNoPages));
  } else if (loadGlobal(reader) == 0) {
    rqm::showMessage("%s", pc::translate(texts::kBadGlobal));
  } else {
    ok = true;
  }
  if (!ok) {
    book.name.clear();
    closeArchive(book.archive);
  }
  return ok ? 1 : 0;
}

int16_t loadGlobal(BookHost& reader) {
  Book& book = reader.book();
  Globuf& text = globuf();
  // A nested user has been told by acquire; the text is read all the same.
  text.acquire();
  BookMember member;
  int16_t result = 1;
  if (pc::Stream* stream = openMember(member, book.archive, book.name.view(), kGlobalExtension)) {
    std::string title;
    const int16_t first = skipWhiteSpace(*stream);
    if (first == kTitleMarker) {
      if (readLine(text.buffer, kTitleCapacity, *stream) != nullptr) {
        title = text.buffer;
        title = title.substr(0, title.find('\n'));
      }
    } else {
      stream->ungetc(first);
    }
    readMarkedLines(*stream, kScriptMarker, text.buffer, Globuf::kCapacity);
    book.title = title;
    reader.setTitle(book.title);
    if (text.buffer[0] != '\0') reader.setBookScript(text.buffer);
    result = closeMember(member);
  }
  text.release();
  return result;
}

int16_t chooseBook(BookHost& reader, std::optional<std::string_view> path) {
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
  reader.killAllTimers();
  if (book.name.empty()) return;
  book.closing = true;
  // The reverse of the order of a page change.
  if (reader.isRunMode()) {
    reader.sendToBackground(events::kCloseBkg);
    reader.sendToPage(events::kClosePage);
  }
  if (record && !(book.pageIndex.currentPage() == book.pageIndex.first())) reader.recordReading();
  reader.clearPageCard();
  reader.clearBackgroundCard();
  closeArchive(book.archive);
  book.title.clear();
  reader.setTitle("");
  reader.setBookScript("");
  book.name.clear();
  book.closing = false;
  reader.showReaderView(false);
}

}  // namespace nuvra
