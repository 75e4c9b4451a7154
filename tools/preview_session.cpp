#include "tools/preview_session.h"

#include <sstream>

#include "content/card.h"
#include "content/card_file.h"
#include "content/content_state.h"
#include "platform/ascii.h"
#include "platform/cp437.h"
#include "platform/dos_directory.h"
#include "platform/heap.h"
#include "platform/machine.h"
#include "platform/stop_signal.h"
#include "reader/app_state.h"
#include "reader/book.h"
#include "reader/book_reload.h"
#include "reader/navigation.h"
#include "reader/reader.h"
#include "reader/reader_commands.h"
#include "support/book_archive.h"
#include "support/page_index.h"
#include "tools/book_text.h"
#include "tools/host_files.h"
#include "tools/member_name.h"
#include "tools/nuvrabook_commands.h"
#include "tools/nuvrabook_constants.h"
#include "widgets/dir_saver.h"

namespace nuvrabook {
namespace {

constexpr std::string_view kIndexExtension = "pgx";
constexpr std::string_view kCardExtension = ".crd";

// What editors keep beside the files they edit (swap files, which are hidden,
// and backups: name~ and #name#) is not part of the book.
bool isBookFile(std::string_view name) {
  if (name.empty() || name.front() == '.' || name.back() == '~') return false;
  return !(name.size() > 1 && name.front() == '#' && name.back() == '#');
}

// The book file of a folder: named like its page index ("storia.nvb" for
// storia.pgx), so that its members are keyed by the book's name.
std::optional<std::string> bookFileOfFolder(const std::string& folder, std::string& error) {
  const std::optional<std::vector<HostFile>> files = listRegularFiles(folder);
  if (!files) {
    error = folder + ": not a folder that can be read";
    return std::nullopt;
  }
  std::vector<std::string> indexes;
  for (const HostFile& f : *files) {
    const std::optional<MemberName> name = memberNameOfFile(f.name);
    std::string extension = name ? name->extension : "";
    for (char& c : extension)
      c = pc::asciiLower(c);
    if (isBookFile(f.name) && extension == kIndexExtension) indexes.push_back(name->base);
  }
  if (indexes.size() != 1) {
    error = folder + (indexes.empty() ? ": no page index (<book>.pgx), so no book to show"
                                      : ": more than one page index, so which book is it?");
    return std::nullopt;
  }
  std::string file = indexes.front();
  for (char& c : file)
    c = pc::asciiLower(c);
  return file + std::string(nuvra::kBookExtension);
}

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// The tool's message as the title bar has room for it: its first line,
// without the tool's name and with the files named in the folder, in the
// title bar's code page (what that cannot show becomes '?').
std::string titleText(std::string_view utf8, const std::string& folder) {
  std::string line(utf8.substr(0, utf8.find('\n')));
  if (line.starts_with(kToolName)) line.erase(0, line.find(": ") + 2);
  replaceAll(line, folder + "/", "");
  if (std::optional<std::string> text = pc::utf8ToCp437(line, true)) return *text;
  for (char& c : line) {
    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  }
  return line;
}

// The start of every message of the preview, as the tool starts its messages.
std::string previewMessage() {
  return std::string(kToolName) + " " + std::string(previewCommand.name) + ": ";
}

}  // namespace

PreviewSession::PreviewSession(std::string folder, std::vector<std::string> packOptions,
                               std::ostream& out, std::ostream& err)
    : folder_(fixedHostPath(folder)),
      packOptions_(std::move(packOptions)),
      out_(out),
      err_(err),
      temp_("nuvrabook-preview"),
      staged_(joinPath(temp_.path(), "source")),
      next_(joinPath(temp_.path(), "next")),
      last_(joinPath(temp_.path(), "last")) {}

PreviewSession::~PreviewSession() {
  detach();
}

bool PreviewSession::start() {
  const pc::heap::MachineAllocationScope toolOwned;
  watch_.emplace(folder_, isBookFile);
  std::string error;
  if (temp_.path().empty()) error = "no temporary folder can be made for the book";
  const std::optional<std::string> file = error.empty() ? bookFileOfFolder(folder_, error) : "";
  if (!error.empty()) {
    err_ << previewMessage() << error << '\n';
    return false;
  }
  bookFile_ = *file;
  book_ = joinPath(temp_.path(), bookFile_);
  if (!makeDirectory(next_) || !makeDirectory(last_)) {
    err_ << previewMessage() << temp_.path() << ": cannot be written\n";
    return false;
  }
  if (!pack(error)) {
    err_ << error << '\n';
    return false;
  }
  if (!pc::replaceFile(joinPath(next_, bookFile_), book_)) {
    err_ << previewMessage() << book_ << ": cannot be written\n";
    return false;
  }
  return true;
}

// A copy of the folder's book files: editors' own files stay out of the book.
bool PreviewSession::stage(std::string& error) const {
  const std::optional<std::vector<HostFile>> files = listRegularFiles(folder_);
  if (!files || !pc::makeEmptyFolder(staged_)) {
    error = previewMessage() + folder_ + ": cannot be read";
    return false;
  }
  for (const HostFile& f : *files) {
    if (!isBookFile(f.name)) continue;
    const std::optional<std::string> bytes =
        readWholeFile(joinPath(folder_, f.name), kMaxBookBytes, error);
    if (!bytes || !writeWholeFile(joinPath(staged_, f.name), *bytes)) {
      error = previewMessage() + joinPath(folder_, f.name) + ": " +
              (bytes ? "cannot be copied" : error);
      return false;
    }
  }
  return true;
}

// pack itself, on the copy; its messages name the author's files.
bool PreviewSession::pack(std::string& error) const {
  if (!stage(error)) return false;
  std::vector<std::string> args = {staged_, joinPath(next_, bookFile_)};
  args.insert(args.end(), packOptions_.begin(), packOptions_.end());
  std::ostringstream out, err;
  ToolIo io{out, err};
  if (packCommand.run(args, io) == kExitOk) return true;
  error = err.str();
  replaceAll(error, staged_, folder_);
  while (!error.empty() && error.back() == '\n')
    error.pop_back();
  return false;
}

bool PreviewSession::hasPage(const std::string& page) const {
  nuvra::BookArchive archive;
  const rqm::DirSaver saved;
  pc::changeDirectory(temp_.path());
  if (nuvra::openArchiveFile(archive, bookFile_) != nuvra::OpenArchiveResult::Opened) return false;
  nuvra::PageIndex index(nuvra::PageIndex::kReaderCapacity);
  const bool found = index.load(archive, nuvra::bookNameOf(bookFile_).view()) != 0 &&
                     index.find(page) != nuvra::PageIndex::kNoPage;
  nuvra::closeArchive(archive);
  return found;
}

// The page's card and its background's, loaded from the new book as the
// reader loads them: the line of the first record that does not load.
std::optional<std::string> PreviewSession::pageFault(const std::string& shown) const {
  const rqm::DirSaver saved;
  pc::changeDirectory(next_);
  nuvra::BookArchive archive;
  if (nuvra::openArchiveFile(archive, bookFile_) != nuvra::OpenArchiveResult::Opened)
    return std::nullopt;  // the reader says what is wrong with it
  nuvra::PageIndex index(nuvra::PageIndex::kReaderCapacity);
  std::optional<std::string> fault;
  if (index.load(archive, nuvra::bookNameOf(bookFile_).view()) != 0 && index.count() > 0) {
    uint16_t at = index.find(shown);
    if (at == nuvra::PageIndex::kNoPage) at = 0;
    const nuvra::PageIndexEntry& entry = index.entry(at);
    const nuvra::BookArchive* readers = nuvra::contentState.currentBookArchive;
    nuvra::contentState.currentBookArchive = &archive;
    rqm::View area(nullptr, vistel::Point{0, 0}, vistel::Point{610, 350});
    nuvra::Card card(&area);
    for (const nuvra::PageName* name : {&entry.backgroundName, &entry.pageName}) {
      if (name->empty() || fault) continue;
      nuvra::loadCard(card, name->c_str(), archive);
      const bool valid = card.loadValid;  // a card file that is not there shows an empty page
      nuvra::clearCard(card);
      if (valid) continue;
      const std::string member = pc::cp437ToUtf8(name->view()) + std::string(kCardExtension);
      std::string bytes;
      nuvra::BookMember m;
      if (pc::Stream* stream = nuvra::openMember(m, archive, name->view(), kCardExtension)) {
        bytes.resize(m.end - m.start);
        bytes.resize(stream->read(bytes.data(), static_cast<uint32_t>(bytes.size())));
        nuvra::closeMember(m);
      }
      const CardText text = scanCardText(bytes);
      fault = joinPath(folder_, member) + ":" + std::to_string(text.fault ? text.fault->line : 0) +
              ": the card does not load" +
              (text.fault ? ": " + pc::cp437ToUtf8(text.fault->text) : std::string());
    }
    nuvra::clearCard(card);
    nuvra::contentState.currentBookArchive = readers;
  }
  nuvra::closeArchive(archive);
  return fault;
}

void PreviewSession::attach(std::optional<std::string> firstPage) {
  firstPage_ = std::move(firstPage);
  nuvra::appState.observers.idle = [this] {
    if (nuvra::appState.reader != nullptr) idle(*nuvra::appState.reader);
  };
}

void PreviewSession::detach() {
  nuvra::appState.observers.idle = nullptr;
}

void PreviewSession::idle(nuvra::Reader& reader) {
  if (pc::stopRequested()) {
    reader.handle(nuvra::CmdExit);
    return;
  }
  if (!reader.bookOpen()) return;
  if (firstPage_) {
    const nuvra::PageName page(*firstPage_);
    firstPage_.reset();
    nuvra::goPage(reader, page, true);
    reader.updateMenus();
  }
  const uint64_t now = pc::machine().clock().milliseconds();
  if (now < nextLook_) return;
  nextLook_ = now + kLookMs;
  {
    // The tool's own bookkeeping, not memory of the reader's.
    const pc::heap::MachineAllocationScope toolOwned;
    if (watch_ && watch_->changed()) {
      unsettled_ += (unsettled_.empty() ? "" : ", ") + watch_->changedNames();
      return;
    }
  }
  if (!unsettled_.empty()) reload(reader);
}

bool PreviewSession::reload(nuvra::Reader& reader) {
  std::optional<std::string> fault;
  std::string saved;
  {
    // Packing and looking at the new book are the tool's work; what the
    // reader loads afterwards is the reader's.
    const pc::heap::MachineAllocationScope toolOwned;
    saved = std::move(unsettled_);
    unsettled_.clear();
    std::string error;
    if (!pack(error)) {
      fault = error;
    } else if (std::optional<std::string> card =
                   pageFault(std::string(reader.pageShown().view()))) {
      fault = previewMessage() + *card;
    } else {
      pc::replaceFile(book_, joinPath(last_, bookFile_));
      pc::replaceFile(joinPath(next_, bookFile_), book_);
    }
  }
  if (fault) {
    showFault(reader, *fault);
    return false;
  }
  if (!nuvra::reopenBook(reader, book_)) {
    // The reader has said why; the last good book comes back.
    pc::replaceFile(joinPath(last_, bookFile_), book_);
    nuvra::reopenBook(reader, book_);
    showFault(reader, previewMessage() + "the book packed from " + folder_ + " does not open");
    return false;
  }
  const pc::heap::MachineAllocationScope toolOwned;
  fault_.clear();
  ++reloads_;
  out_ << previewMessage() << (saved.empty() ? std::string("the folder") : saved) << " saved, "
       << pc::cp437ToUtf8(reader.pageShown().view()) << " shown again" << std::endl;
  return true;
}

// On the terminal and in the title bar, until a save is shown.
void PreviewSession::showFault(nuvra::Reader& reader, std::string_view message) {
  std::string title;
  {
    // A copy of the tool's own: the message may have been made as the reader's.
    const pc::heap::MachineAllocationScope toolOwned;
    fault_ = std::string(message);
    err_ << fault_ << std::endl;
    title = titleText(fault_, folder_);
  }
  reader.setTitle(title);
}

}  // namespace nuvrabook
