// One message through the whole delivery chain: a page object, the page, the
// background and the book, each holding a script of about 16 KB that is
// scanned from its start, to the handler at the very end of the chain. Goal:
// under 50 microseconds a message.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench/reader_harness.h"
#include "content/card.h"
#include "reader/send_message.h"

namespace bench {
namespace {

constexpr const char* kBook = "libro";
constexpr size_t kScriptBytes = 16000;
// The book script's last handler; the message of the second case.
constexpr const char* kBookHandler = ":@ultimo\n' il gestore in fondo al libro\n";

bool writeBook() {
  const std::string script = testlib::markedLines(scriptOfSize(kScriptBytes));
  nuvra::BookWriter book;
  book.addMember(kBook, ".ver", testlib::versionMember());
  book.addMember(kBook, ".pgx", "pagina sfondo\r\n");
  book.addMember(
      kBook, ".glb",
      "\"Libro di prova\r\n" + testlib::markedLines(scriptOfSize(kScriptBytes, kBookHandler)));
  // The object's own script opens with a label, so that it has no click handler.
  book.addMember("pagina", ".crd",
                 "=\r\n" + script + "-R\"oggetto @10,10 D200,100\r\n\"Testo\r\n" + script);
  book.addMember("sfondo", ".crd", "=\r\n" + script);
  return book.write(std::string(kBook) + ".nvb");
}

// Case 0: "@openPage", which no script handles and the built-ins accept;
// case 1: "@ultimo", the last handler of the book script.
void BM_MessageThroughChain(benchmark::State& state) {
  BookDir dir;
  Session session;
  if (!dir.ok() || !writeBook() || !session.read(kBook)) {
    state.SkipWithError("the book did not open");
    return;
  }
  nuvra::PageObject* object = nuvra::findByName(*session.reader->pageCard, "oggetto");
  if (object == nullptr) {
    state.SkipWithError("the object is missing");
    return;
  }
  // Every holder of the chain must carry its whole script.
  const nuvra::ScriptObject* chain[] = {object, session.reader->pageCard,
                                        session.reader->backgroundCard, session.reader};
  for (const nuvra::ScriptObject* holder : chain) {
    if (std::strlen(holder->text) < kScriptBytes) {
      state.SkipWithError("a script was not loaded whole");
      return;
    }
  }
  const char* message = state.range(0) == 0 ? "@openPage" : "@ultimo";
  nuvra::CommandResult result = nuvra::ResultNotHandled;
  for (auto _ : state)
    benchmark::DoNotOptimize(result = nuvra::sendMessage(*session.reader, *object, message));
  if (result != nuvra::ResultDone || !session.shown.empty())
    state.SkipWithError("the message failed");
  state.counters["script_bytes"] = static_cast<double>(std::strlen(object->ScriptObject::text));
}
BENCHMARK(BM_MessageThroughChain)
    ->ArgName("book_handler")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
