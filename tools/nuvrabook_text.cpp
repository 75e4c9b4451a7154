// text: every page's texts in book order, with hot words marked, as UTF-8.

#include <set>
#include <string>

#include "content/card.h"
#include "content/card_file.h"
#include "content/content_state.h"
#include "content/hyper_text.h"
#include "content/object_defaults.h"
#include "content/page_object.h"
#include "platform/cp437.h"
#include "platform/dos_directory.h"
#include "reader/book.h"
#include "support/book_archive.h"
#include "support/page_index.h"
#include "tools/host_files.h"
#include "tools/nuvrabook_commands.h"
#include "tools/nuvrabook_constants.h"
#include "tools/utf8_text.h"
#include "widgets/dir_saver.h"

namespace nuvrabook {
namespace {

// The text as a reader sees it, with each hot word written as
// [its words](its target).
std::string markedText(const nuvra::HyperText& text) {
  std::string out;
  for (const nuvra::TextRun& run : nuvra::textRuns(text)) {
    // Run number 0 marks plain text. A run "Next" whose hot word has the target "page2" comes out
    // as [Next](page2).
    out += run.hotWord == 0
               ? run.text
               : "[" + run.text + "](" + nuvra::hotWordTargetText(text, run.hotWord) + ")";
  }
  return out;
}

// The texts of a card's objects that draw their text, in card order.
void writeCardTexts(nuvra::Card& card, const nuvra::BookArchive& archive,
                    const nuvra::PageName& name, std::ostream& out) {
  // The caller passes the same card for every page and background, so each load here is paired
  // with the clearCard at the end.
  nuvra::loadCard(card, name.c_str(), archive);
  for (rqm::View* v = card.firstChild; v != nullptr; v = v->next) {
    auto* object = dynamic_cast<nuvra::PageObject*>(v);
    if (object == nullptr || (object->drawParts & nuvra::DrawText) == 0) continue;
    const char* text = object->text.text;
    if (text == nullptr || *text == '\0') continue;
    // The marks are put in while the text is still in code page 437, so words and targets are
    // converted together.
    std::string marked = pc::cp437TextToUtf8(markedText(object->text));
    // Line ends closing the text are dropped so that one blank line follows it, however many it
    // had: "Hello" with three of them still prints as "Hello" and a blank line.
    while (!marked.empty() && marked.back() == '\n')
      marked.pop_back();
    out << marked << "\n\n";
  }
  nuvra::clearCard(card);
}

int runText(ToolArgs args, ToolIo& io) {
  if (args.size() != 1) return reportUsage(io, textCommand, "needs one book file");
  // The path is fixed before the directory changes below; messages keep the argument as it was
  // typed.
  const std::string path = fixedHostPath(args[0]);
  const rqm::DirSaver saved;
  const size_t slash = path.find_last_of('/');
  // The slash stays in the part passed on, so "/demo.nvb" gives "/" and not an empty name.
  if (slash != std::string::npos) pc::changeDirectory(path.substr(0, slash + 1));
  const nuvra::PageName bookName = nuvra::bookNameOf(path);
  nuvra::BookArchive archive;
  if (nuvra::openArchiveFile(archive, nuvra::bookFileOf(path)) != nuvra::OpenArchiveResult::Opened)
    return reportError(io, textCommand.name, args[0] + ": not a book that opens");
  // This shared pointer refers to a local archive, so each return from here on must first reset
  // it.
  nuvra::contentState.currentBookArchive = &archive;
  nuvra::PageIndex index(nuvra::PageIndex::kReaderCapacity);
  if (index.load(archive, bookName.view()) == 0) {
    nuvra::contentState.currentBookArchive = nullptr;
    nuvra::closeArchive(archive);
    return reportError(io, textCommand.name, args[0] + ": the page index cannot be read");
  }
  // The card is built on this view, which is declared first and so destroyed last.
  rqm::View area(nullptr, vistel::Point{0, 0}, vistel::Point{610, 350});
  nuvra::Card card(&area);
  std::set<std::string> backgroundsShown;
  for (uint16_t i = 0; i < index.count(); ++i) {
    const nuvra::PageIndexEntry& e = index.entry(i);
    const std::string background(e.backgroundName.view());
    // The insertion succeeds only for a name not seen yet: pages on backgrounds A, B, A print A
    // once, before the first page. A page without a background adds nothing to the set.
    if (!background.empty() && backgroundsShown.insert(background).second) {
      io.out << "== " << pc::cp437ToUtf8(background) << " (background) ==\n\n";
      writeCardTexts(card, archive, e.backgroundName, io.out);
    }
    io.out << "== " << pc::cp437ToUtf8(e.pageName.view()) << " ==\n\n";
    writeCardTexts(card, archive, e.pageName, io.out);
  }
  // Reset before the archive closes, so the shared state never points at a closed one.
  nuvra::contentState.currentBookArchive = nullptr;
  nuvra::closeArchive(archive);
  return kExitOk;
}

}  // namespace

const Subcommand textCommand{
    "text", "text <book.nvb>",
    "prints every page's texts in book order, page by page (each background before the first\n"
    "      page on it), in UTF-8, with each hot word as [its words](its message)",
    runText};

}  // namespace nuvrabook
