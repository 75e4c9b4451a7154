#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/book_fault.h"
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

// Where an entry's names stand in the index file, as written (before they are
// cut to 8 characters): byte offsets and lengths.
struct PageIndexSource {
  uint32_t pageAt = 0;
  uint16_t pageLength = 0;
  uint32_t backgroundAt = 0;
  uint16_t backgroundLength = 0;  // 0: no background
};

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
  // even without entries. fault() says why: IndexMissing, IndexReadError, or
  // IndexEmpty for a load without entries.
  int16_t load(const BookArchive& archive, std::string_view bookName);
  const pc::Fault& fault() const { return fault_; }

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
  const PageIndexSource& source(uint16_t index) const { return sources_[index]; }

 private:
  void addLine(std::string_view line, uint32_t lineStart);
  void sortByName();

  uint16_t capacity_;
  uint16_t count_ = 0;
  std::vector<PageIndexEntry> entries_;
  std::vector<PageIndexSource> sources_;
  std::vector<const PageIndexEntry*> byName_;
  uint16_t current_ = kNoPage;
  pc::Fault fault_;
};

// The one empty name every query without an answer returns.
const PageName& emptyPageName();

}  // namespace nuvra
