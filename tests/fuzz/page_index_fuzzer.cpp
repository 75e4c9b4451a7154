// The page index over arbitrary bytes: loading it as the book's loose ".pgx"
// file, into the reader's index and into a small one that fills up, then
// walking it with first, next, previous and goTo.
#include <string_view>

#include "fuzz_support.h"
#include "support/page_index.h"

namespace fuzz {
namespace {

constexpr uint16_t kSmallCapacity = 4;
constexpr std::string_view kSeparators = " \t\n\r";

bool isName(const nuvra::PageName& name) {
  return name.view().size() <= nuvra::PageName::kMaxLength &&
         name.view().find_first_of(kSeparators) == std::string_view::npos &&
         name.bytes[nuvra::PageName::kMaxLength] == '\0';
}

void checkEntries(const nuvra::PageIndex& index) {
  fuzz::check(index.count() <= index.capacity(), "more entries than the capacity");
  for (uint16_t i = 0; i < index.count(); ++i) {
    const nuvra::PageIndexEntry& e = index.entry(i);
    fuzz::check(!e.pageName.empty() && isName(e.pageName), "bad page name");
    fuzz::check(isName(e.backgroundName), "bad background name");
    const uint16_t found = index.find(e.pageName.view());
    fuzz::check(found < index.count() && index.entry(found).pageName == e.pageName,
                "a loaded page is not found under its name");
  }
}

// Steps through the book forwards and backwards the way the reader does.
void walk(nuvra::PageIndex& index) {
  if (index.count() == 0) {
    fuzz::check(index.first().empty() && index.currentPage().empty(), "empty index has a page");
    return;
  }
  fuzz::check(index.currentPage().empty() && index.currentBackground().empty(),
              "a page is current before any goTo");
  fuzz::check(&index.next() == &index.entry(0), "next without a current page is not the first");
  fuzz::check(index.goTo(index.first().view()) == 1, "the first page cannot be reached");
  for (uint16_t step = 0; step < index.count(); ++step) {
    const nuvra::PageName target = index.next().pageName;
    fuzz::check(index.goTo(target.view()) == 1 && index.currentPage() == target, "next is lost");
  }
  for (uint16_t step = 0; step < index.count(); ++step) {
    const nuvra::PageName target = index.previous().pageName;
    fuzz::check(index.goTo(target.view()) == 1 && index.currentPage() == target,
                "previous is lost");
  }
  const uint16_t before = index.current();
  fuzz::check(index.goTo("123456789") == 0 && index.current() == before,
              "a name longer than a page name was found");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepare();
  fuzz::RunBalance balance;
  fuzz::writeFile("fuzz.pgx", fuzz::asText(data, size));
  const nuvra::BookArchive closed;  // a closed archive reads loose files
  for (uint16_t capacity : {nuvra::PageIndex::kReaderCapacity, kSmallCapacity}) {
    nuvra::PageIndex index(capacity);
    fuzz::check(index.load(closed, "fuzz") == 1, "a readable index did not load");
    checkEntries(index);
    walk(index);
  }
  return 0;
}

}  // namespace fuzz
