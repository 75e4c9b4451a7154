#include "tools/preview_session.h"

#include <algorithm>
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
#include "tools/card_recorder.h"
#include "tools/host_files.h"
#include "tools/member_name.h"
#include "tools/nuvrabook_commands.h"
#include "tools/nuvrabook_constants.h"
#include "widgets/dir_saver.h"

namespace nuvrabook {
namespace {

constexpr std::string_view kIndexExtension = "pgx";
constexpr std::string_view kCardExtension = ".crd";

// What pack leaves out (editors' swap files and backups, notes) changes
// nothing that is shown.
bool isBookFile(std::string_view name) {
  return !leftOutBecause(name).has_value();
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
    const std::string extension = pc::asciiLowered(name ? name->extension : "");
    if (isBookFile(f.name) && extension == kIndexExtension) indexes.push_back(name->base);
  }
  if (indexes.size() != 1) {
    error = folder + (indexes.empty() ? ": no page index (<book>.pgx), so no book to show"
                                      : ": more than one page index, so which book is it?");
    return std::nullopt;
  }
  return pc::asciiLowered(indexes.front()) + std::string(nuvra::kBookExtension);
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

// A member's bytes through the reader's member interface.
std::optional<std::string> memberBytes(const nuvra::BookArchive& archive, std::string_view base,
                                       std::string_view extension) {
  nuvra::BookMember member;
  pc::Stream* stream = nuvra::openMember(member, archive, base, extension);
  if (stream == nullptr) return std::nullopt;
  std::string bytes(std::min<uint64_t>(member.end - member.start, kMaxBookBytes), '\0');
  bytes.resize(stream->read(bytes.data(), static_cast<uint32_t>(bytes.size())));
  nuvra::closeMember(member);
  return bytes;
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
  // A book the reader cannot open would leave the window with its chooser.
  if (const std::optional<std::string> fault = newBookFault("")) {
    err_ << previewMessage() << *fault << '\n';
    return false;
  }
  if (!pc::replaceFile(joinPath(next_, bookFile_), book_)) {
    err_ << previewMessage() << book_ << ": cannot be written\n";
    return false;
  }
  return true;
}

// pack itself, with what it says on the way (the files it leaves out) kept quiet.
bool PreviewSession::pack(std::string& error) const {
  std::vector<std::string> args = {folder_, joinPath(next_, bookFile_)};
  args.insert(args.end(), packOptions_.begin(), packOptions_.end());
  std::ostringstream out, err;
  ToolIo io{out, err};
  if (packCommand.run(args, io) == kExitOk) return true;
  error = err.str();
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

// What keeps the reader from showing the new book at that page, as the
// reader would find it: the version member, the page index, and the cards of
// the page (or of the first page, when the index has it no more) and of its
// background, loaded as the reader loads them.
std::optional<std::string> PreviewSession::newBookFault(const std::string& shown) const {
  const rqm::DirSaver saved;
  pc::changeDirectory(next_);
  nuvra::BookArchive archive;
  if (nuvra::openArchiveFile(archive, bookFile_) != nuvra::OpenArchiveResult::Opened)
    return "the packed book does not open";
  const nuvra::PageName bookName = nuvra::bookNameOf(bookFile_);
  // The members as the folder names them: after the page index, in lower case.
  const std::string bookMember =
      joinPath(folder_, bookFile_.substr(0, bookFile_.size() - nuvra::kBookExtension.size()));
  std::optional<std::string> fault;
  nuvra::PageIndex index(nuvra::PageIndex::kReaderCapacity);
  const pc::Loaded<uint16_t> version = nuvra::readRequiredVersion(archive, bookName.view());
  if (version.fault.code == pc::FaultCode::VersionMissing ||
      version.fault.code == pc::FaultCode::VersionShort) {
    fault = bookMember + std::string(nuvra::kVersionExtension) +
            ": missing or short, and the reader opens no book without it";
  } else if (version.fault.code == pc::FaultCode::VersionTooNew) {
    fault = bookMember + std::string(nuvra::kVersionExtension) + ": asks for a reader newer than " +
            nuvra::kReaderVersionText;
  } else if (index.load(archive, bookName.view()) == 0 || index.count() == 0) {
    fault = bookMember + std::string(nuvra::PageIndex::kExtension) + ": holds no page";
  } else {
    uint16_t at = index.find(shown);
    if (at == nuvra::PageIndex::kNoPage) at = 0;
    const nuvra::PageIndexEntry& entry = index.entry(at);
    fault = cardFault(archive, entry.backgroundName);
    if (!fault) fault = cardFault(archive, entry.pageName);
  }
  nuvra::closeArchive(archive);
  return fault;
}

// A card that does not load, with the line of the first record that ends it;
// a card file that is not there is none: the page shows empty.
std::optional<std::string> PreviewSession::cardFault(const nuvra::BookArchive& archive,
                                                     const nuvra::PageName& name) const {
  if (name.empty()) return std::nullopt;
  const nuvra::BookArchive* readers = nuvra::contentState.currentBookArchive;
  nuvra::contentState.currentBookArchive = &archive;  // its pictures come from it
  rqm::View area(nullptr, vistel::Point{0, 0}, vistel::Point{610, 350});
  nuvra::Card card(&area);
  nuvra::loadCard(card, name.c_str(), archive);
  const bool valid = card.loadValid;
  pc::Fault where = card.loadFault;
  nuvra::clearCard(card);
  nuvra::contentState.currentBookArchive = readers;
  if (valid) return std::nullopt;
  const std::string bytes = memberBytes(archive, name.view(), kCardExtension).value_or("");
  pc::locate(where, bytes);
  const std::string file =
      joinPath(folder_, pc::cp437ToUtf8(name.view()) + std::string(kCardExtension));
  return file + ":" + std::to_string(where.line) +
         ": the card does not load: " + cardFaultText(where, bytes);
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
                   newBookFault(std::string(reader.pageShown().view()))) {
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
