// Opening a book of 1000 pages: the container's directory, the version
// member, the page index and the global file with its title and script.
// Goal: under 5 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/reader_harness.h"
#include "reader/book.h"

namespace bench {
namespace {

constexpr const char* kBook = "libro";
constexpr int kPages = 1000;
constexpr int kBackgrounds = 10;

// Every page has a small card of its own, so that the directory holds the
// members of a real book of that size.
bool writeBook() {
  nuvra::BookWriter book;
  book.addMember(kBook, ".ver", testlib::versionMember());
  std::string index;
  for (int i = 0; i < kPages; ++i) {
    const std::string page = "pag" + std::to_string(i);
    const std::string background = "sfondo" + std::to_string(i % kBackgrounds);
    index += page + " " + background + "\r\n";
    book.addMember(page, ".crd",
                   "=\r\n-R\"titolo @10,10 D300,40\r\n\"Pagina " + std::to_string(i) + "\r\n");
  }
  for (int i = 0; i < kBackgrounds; ++i)
    book.addMember("sfondo" + std::to_string(i), ".crd", "=AH\r\n");
  book.addMember(kBook, ".pgx", index);
  book.addMember(kBook, ".glb",
                 "\"Un libro di mille pagine\r\n" + testlib::markedLines(scriptOfSize(4000)));
  return book.write(std::string(kBook) + ".nvb");
}

void BM_OpenBook1000Pages(benchmark::State& state) {
  BookDir dir;
  Session session;
  if (!dir.ok() || !writeBook() || !session.ui->isStarted()) {
    state.SkipWithError("cannot write the book");
    return;
  }
  // The Reader as the entry point makes it, before it opens anything.
  session.reader = new nuvra::Reader(std::string(kBook));
  const std::string path = std::string(kBook) + ".nvb";
  for (auto _ : state) {
    if (nuvra::openBook(*session.reader, path) != 1) {
      state.SkipWithError("the book did not open");
      break;
    }
    state.PauseTiming();
    const bool whole = session.reader->bookData.pageIndex.count() == kPages;
    nuvra::closeBook(*session.reader, false);
    state.ResumeTiming();
    if (!whole) {
      state.SkipWithError("the page index is not whole");
      break;
    }
  }
  if (session.reader->bookOpen() || !session.shown.empty())
    state.SkipWithError("the book was not closed cleanly");
}
BENCHMARK(BM_OpenBook1000Pages)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
