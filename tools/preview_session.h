#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/host_folder.h"

namespace nuvra {
class Reader;
struct BookArchive;
struct PageName;
}  // namespace nuvra

// A live preview of a book's source folder: the folder packed into a book of
// its own in a temporary folder, which the reader reads; when the author
// saves a file of the folder, the book is packed again and the reader shows
// the same page of the new book. A save that does not make a book, or whose
// page does not load, is not shown: its fault is, and the last good page stays.
namespace nuvrabook {

class PreviewSession {
 public:
  // How often the folder is looked at; a change is taken once a look finds
  // the folder as the previous one did, so that a save in several writes is
  // packed whole. A save is shown within two looks and the packing.
  static constexpr uint64_t kLookMs = 250;

  // folder: the host folder of the book's files. packOptions go to pack as
  // they are (--utf8, --cp437).
  PreviewSession(std::string folder, std::vector<std::string> packOptions, std::ostream& out,
                 std::ostream& err);
  PreviewSession(const PreviewSession&) = delete;
  PreviewSession& operator=(const PreviewSession&) = delete;
  ~PreviewSession();

  // Packs the folder for the first time. False, with the message on the
  // error stream, when there is no book to read. What the session keeps is
  // the tool's, not memory of the reader's, from here on.
  bool start();
  // The book the reader is to open (a host path).
  const std::string& bookPath() const { return book_; }
  // Whether the packed book's index holds the page.
  bool hasPage(const std::string& page) const;

  // Has the reader's idle work call idle(); firstPage, when given, is shown
  // at the first idle after the book opened. detach() undoes it.
  void attach(std::optional<std::string> firstPage);
  void detach();
  // Looks at the folder when a look is due, and shows a settled change.
  void idle(nuvra::Reader& reader);
  // Packs the folder now and has the reader show the new book. False when
  // the save is not shown: fault() says why.
  bool reload(nuvra::Reader& reader);

  // What keeps the last save from being shown, as the tool says it (UTF-8);
  // empty while the book shown is the folder as saved.
  const std::string& fault() const { return fault_; }
  // How many saves have been shown.
  int reloads() const { return reloads_; }

 private:
  bool pack(std::string& error) const;
  std::optional<std::string> newBookFault(const std::string& page) const;
  std::optional<std::string> cardFault(const nuvra::BookArchive& archive,
                                       const nuvra::PageName& name) const;
  void showFault(nuvra::Reader& reader, std::string_view message);

  std::string folder_;
  std::vector<std::string> packOptions_;
  std::ostream& out_;
  std::ostream& err_;
  pc::TemporaryFolder temp_;
  std::string next_;  // where each packing goes
  std::string last_;  // the book shown before the last reload
  std::string book_;  // the book the reader reads
  std::string bookFile_;
  std::optional<pc::FolderWatch> watch_;  // from start() on
  std::optional<std::string> firstPage_;
  uint64_t nextLook_ = 0;
  std::string unsettled_;  // files changed since the last packing
  std::string fault_;
  int reloads_ = 0;
};

}  // namespace nuvrabook
