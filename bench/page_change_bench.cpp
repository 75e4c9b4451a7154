// A page change as a reader sees it: "go" to a page of 20 objects (a picture
// covering the card, rectangles and ovals with hot-word text) read from the
// book file, with its "@closePage" and "@openPage" handlers; and the repaint
// of that page, of the page area alone and of the whole screen. Goals: a
// page change under 1 ms, the page area under 0.3 ms, the screen under 0.5 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/reader_harness.h"
#include "content/picture_object.h"
#include "reader/send_message.h"
#include "views/drawing.h"

namespace bench {
namespace {

constexpr const char* kBook = "libro";
constexpr int kObjects = 20;

// pagina1 and pagina2 share sfondo; pagina3 lies on sfondo2.
bool writeBook() {
  nuvra::BookWriter book;
  book.addMember(kBook, ".ver", testlib::versionMember());
  book.addMember(kBook, ".pgx", "pagina1 sfondo\r\npagina2 sfondo\r\npagina3 sfondo2\r\n");
  book.addMember(kBook, ".glb",
                 "\"Libro di prova\r\n" + testlib::markedLines(":@closePage\n' fine"));
  book.addMember("quadro", ".pcx", paintedPicture(kCardWidth, kCardHeight));
  book.addMember("pagina1", ".crd", pageCard("quadro", "pagina2"));
  book.addMember("pagina2", ".crd", pageCard("quadro", "pagina1"));
  book.addMember("pagina3", ".crd", pageCard("quadro", "pagina1"));
  book.addMember("sfondo", ".crd", backgroundCard());
  book.addMember("sfondo2", ".crd", backgroundCard());
  return book.write(std::string(kBook) + ".nvb");
}

// The page as its card file has it: the picture decoded and all 20 objects.
bool pageComplete(nuvra::Card& page, benchmark::State& state) {
  int objects = 0;
  for (rqm::View* v = page.firstChild; v != nullptr; v = v->next)
    ++objects;
  const auto* picture = dynamic_cast<nuvra::PictureObject*>(page.firstChild);
  if (objects != kObjects || picture == nullptr || picture->image == nullptr) {
    state.SkipWithError("the page was not loaded whole");
    return false;
  }
  return true;
}

// The book open at pagina1, or an error on the state.
bool openBook(BookDir& dir, Session& session, benchmark::State& state) {
  if (!dir.ok() || !writeBook()) {
    state.SkipWithError("cannot write the book");
    return false;
  }
  if (!session.read(kBook)) {
    state.SkipWithError("the book did not open");
    return false;
  }
  return pageComplete(*session.reader->pageCard, state);
}

// Back and forth between two pages; with a background change when the
// argument is 1 (pagina1 on sfondo, pagina3 on sfondo2).
void BM_PageChange(benchmark::State& state) {
  BookDir dir;
  Session session;
  if (!openBook(dir, session, state)) return;
  const bool newBackground = state.range(0) != 0;
  const char* const steps[2] = {newBackground ? "go pagina3" : "go pagina2", "go pagina1"};
  int step = 0;
  for (auto _ : state) {
    nuvra::sendMessage(*session.reader, *session.reader->pageCard, steps[step]);
    step ^= 1;
  }
  if (!session.shown.empty()) state.SkipWithError(session.shown.front().c_str());
  pageComplete(*session.reader->pageCard, state);
}
BENCHMARK(BM_PageChange)->ArgName("new_background")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RepaintPageArea(benchmark::State& state) {
  BookDir dir;
  Session session;
  if (!openBook(dir, session, state)) return;
  for (auto _ : state)
    rqm::redraw(session.reader->pageArea);
}
BENCHMARK(BM_RepaintPageArea)->Unit(benchmark::kMicrosecond);

// Everything: the screen background, the menu bar and the Reader's layout
// with the page.
void BM_RepaintScreen(benchmark::State& state) {
  BookDir dir;
  Session session;
  if (!openBook(dir, session, state)) return;
  for (auto _ : state)
    rqm::redraw(rqm::windowSystem.uiRoot);
}
BENCHMARK(BM_RepaintScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
