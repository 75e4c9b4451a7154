/*
 * Loads a book's page table and answers lookups and neighbour queries on it. load reads the member
 * line by line, and addLine stores each page in book order together with where its names stand in
 * the file. sortByName then builds a second view of pointers into the entries, which find searches
 * by halving. goTo turns a found name into the current page, on which next, previous, currentPage
 * and currentBackground depend. Queries without an answer return one shared empty entry or name.
 */
#include "support/page_index.h"

#include <algorithm>

#include "support/line_reader.h"

namespace nuvra {
namespace {

// CR is not needed here because readLine has already turned it into LF.
constexpr std::string_view kSeparators = " \t\n";

// The next token of line, removed from it; empty when none is left.
std::string_view nextToken(std::string_view& line) {
  const size_t begin = line.find_first_not_of(kSeparators);
  if (begin == std::string_view::npos) {
    line = {};
    return {};
  }
  line.remove_prefix(begin);
  // Without a later separator the token runs to the end of the line.
  const std::string_view token = line.substr(0, line.find_first_of(kSeparators));
  line.remove_prefix(token.size());
  return token;
}

const PageIndexEntry& emptyEntry() {
  static const PageIndexEntry entry;
  return entry;
}

// Byte order with bytes taken as unsigned; a prefix sorts first.
int compareNames(std::string_view a, std::string_view b) {
  return a.compare(b);
}

}  // namespace

const PageName& emptyPageName() {
  return emptyEntry().pageName;
}

// The tables get their full size here and addLine only fills slots, so the pointers in byName_ are
// not invalidated by growth.
PageIndex::PageIndex(uint16_t capacity)
    : capacity_(capacity), entries_(capacity), sources_(capacity), byName_(capacity, nullptr) {}

// The caller must make sure that count_ is below capacity_, as load's loop does.
void PageIndex::addLine(std::string_view line, uint32_t lineStart) {
  // Kept because nextToken advances line. With lineStart 100 and "  intro bg1", the page is at 102
  // with length 5 and the background at 108 with length 3.
  const char* start = line.data();
  const std::string_view page = nextToken(line);
  if (page.empty()) return;  // a blank line makes no entry
  const std::string_view background = nextToken(line);
  PageIndexSource& source = sources_[count_];
  source.pageAt = lineStart + static_cast<uint32_t>(page.data() - start);
  source.pageLength = static_cast<uint16_t>(page.size());
  source.backgroundAt = background.empty()
                            ? source.pageAt
                            : lineStart + static_cast<uint32_t>(background.data() - start);
  source.backgroundLength = static_cast<uint16_t>(background.size());
  PageIndexEntry& entry = entries_[count_++];
  entry.pageName.assign(page);
  entry.backgroundName.assign(background);
}

// Equal names end up in no particular order, so find may return any one of the duplicates.
void PageIndex::sortByName() {
  for (uint16_t i = 0; i < count_; ++i)
    byName_[i] = &entries_[i];
  std::sort(byName_.begin(), byName_.begin() + count_,
            [](const PageIndexEntry* a, const PageIndexEntry* b) {
              return compareNames(a->pageName.view(), b->pageName.view()) < 0;
            });
}

int16_t PageIndex::load(const BookArchive& archive, std::string_view bookName) {
  count_ = 0;
  // Loading selects no page; goTo has to follow.
  current_ = kNoPage;
  std::fill(entries_.begin(), entries_.end(), PageIndexEntry{});
  fault_ = pc::Fault{};
  fault_.member = std::string(bookName) + std::string(kExtension);
  BookMember member;
  pc::Stream* stream = openMember(member, archive, bookName, kExtension);
  if (stream == nullptr) {
    fault_.code = pc::FaultCode::IndexMissing;
    return 0;
  }
  char line[kLineBufferSize];
  uint32_t lineStart = stream->tell();
  // The capacity is tested first, so a full table reads no further line; lines beyond it are left
  // out without a fault.
  while (count_ < capacity_ && readLine(line, sizeof line, *stream) != nullptr) {
    addLine(line, lineStart);
    // Asked of the stream because CR LF became a single LF in the buffer, so the text's length
    // would give the wrong offset.
    lineStart = stream->tell();
  }
  if (closeMember(member) == 0) {
    // Hides the entries read so far, since the queries go by count_.
    count_ = 0;
    fault_.code = pc::FaultCode::IndexReadError;
    fault_.offset = lineStart;
    return 0;
  }
  if (count_ > 0)
    sortByName();
  else
    fault_.code = pc::FaultCode::IndexEmpty;
  return 1;
}

uint16_t PageIndex::find(std::string_view name) const {
  name = name.substr(0, name.find('\0'));
  int32_t low = 0;
  // Signed, so that an empty table starts at -1 and skips the loop.
  int32_t high = static_cast<int32_t>(count_) - 1;
  while (low <= high) {
    const int32_t middle = (low + high) / 2;
    const PageIndexEntry* entry = byName_[middle];
    const int order = compareNames(entry->pageName.view(), name);
    // Entries lie in book order, so the distance from the first one is the page's index.
    if (order == 0) return static_cast<uint16_t>(entry - entries_.data());
    if (order > 0)
      high = middle - 1;
    else
      low = middle + 1;
  }
  return kNoPage;
}

int16_t PageIndex::goTo(std::string_view name) {
  const uint16_t found = find(name);
  // An unknown name leaves the current page as it was.
  if (found == kNoPage) return 0;
  current_ = found;
  return 1;
}

const PageName& PageIndex::first() const {
  return count_ > 0 ? entries_[0].pageName : emptyPageName();
}

const PageIndexEntry& PageIndex::next() const {
  if (count_ == 0) return emptyEntry();
  // The last page wraps to the first. With no current page, kNoPage + 1 lies beyond a table of
  // reader capacity, so this also gives the first page.
  return current_ + 1 < count_ ? entries_[current_ + 1] : entries_[0];
}

const PageIndexEntry& PageIndex::previous() const {
  if (count_ == 0) return emptyEntry();
  // With no current page this gives the last page, as from the first one.
  return current_ > 0 && current_ < count_ ? entries_[current_ - 1] : entries_[count_ - 1];
}

const PageName& PageIndex::currentPage() const {
  return current_ < count_ ? entries_[current_].pageName : emptyPageName();
}

const PageName& PageIndex::currentBackground() const {
  return current_ < count_ ? entries_[current_].backgroundName : emptyPageName();
}

}  // namespace nuvra
