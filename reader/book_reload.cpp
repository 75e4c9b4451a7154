#include "reader/book_reload.h"

#include "reader/page_change.h"
#include "reader/reader.h"

namespace nuvra {

bool reopenBook(Reader& reader, std::string_view path) {
  const PageName shown = reader.pageShown();
  // The book is let go of without its closing events: the scripts that would
  // answer them are the old ones.
  unloadCards(reader);
  Book& book = reader.bookData;
  closeArchive(book.archive);
  book.name.clear();
  book.title.clear();
  reader.setTitle("");
  reader.setBookScript("");
  if (openBook(reader, path) == 0) {
    reader.showReaderView(false);
    reader.updateMenus();
    return false;
  }
  const PageIndex& index = book.pageIndex;
  const PageName page = index.find(shown.view()) != PageIndex::kNoPage ? shown : index.first();
  // The index has no current page yet: the change sends only the opening events.
  changePage(reader, page.c_str());
  reader.updateMenus();
  return true;
}

}  // namespace nuvra
