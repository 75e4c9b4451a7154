#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "support/book_archive.h"
#include "support/page_name.h"

namespace nuvra {

// One line of the page index: a page and the background it is drawn on
// (empty when it has none).
struct PageIndexEntry {
  PageName pageName;
  PageName backgroundName;
};
static_assert(sizeof(PageIndexEntry) == 2 * PageName::kSize);

// The book's table of pages, in book order, with a sorted view for lookups.
class PageIndex {
 public:
  static constexpr uint16_t kNoPage = 0x7FFF;
  static constexpr uint16_t kReaderCapacity = 1000;
  static constexpr std::string_view kExtension = ".pgx";
  // Lines are read into a buffer of this size; longer ones come in pieces.
  static constexpr int kLineBufferSize = 256;

  explicit PageIndex(uint16_t capacity);

  // Reads the book's ".pgx" member, replacing every entry. 0 when it cannot be
  // opened or its reading ends with a read error (count is then 0); 1 otherwise,
  // even without entries.
  int16_t load(const BookArchive& archive, std::string_view bookName);

  // Book-order index of the page with exactly this name, or kNoPage.
  uint16_t find(std::string_view name) const;
  int16_t goTo(std::string_view name);

  const PageName& first() const;
  // The neighbours of the current page in book order, wrapping round; they do
  // not change the current page.
  const PageIndexEntry& next() const;
  const PageIndexEntry& previous() const;
  const PageName& currentPage() const;
  const PageName& currentBackground() const;

  uint16_t capacity() const { return capacity_; }
  uint16_t count() const { return count_; }
  uint16_t current() const { return current_; }
  const PageIndexEntry& entry(uint16_t index) const { return entries_[index]; }

 private:
  void addLine(std::string_view line);
  void sortByName();

  uint16_t capacity_;
  uint16_t count_ = 0;
  std::vector<PageIndexEntry> entries_;
  std::vector<const PageIndexEntry*> byName_;
  uint16_t current_ = kNoPage;
};

// The one empty name every query without an answer returns.
const PageName& emptyPageName();

}  // namespace nuvra
