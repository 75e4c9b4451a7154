#include "tools/book_map.h"

#include <algorithm>
#include <map>
#include <utility>

#include "content/card.h"
#include "content/card_file.h"
#include "content/content_state.h"
#include "content/hyper_text.h"
#include "content/object_defaults.h"
#include "content/page_object.h"
#include "platform/cp437.h"
#include "platform/dos_directory.h"
#include "reader/book.h"
#include "script/command_tokens.h"
#include "script/script_constants.h"
#include "script/script_object.h"
#include "script/vocabulary.h"
#include "support/book_archive.h"
#include "support/globuf.h"
#include "support/line_reader.h"
#include "support/page_index.h"
#include "tools/reading_driver.h"
#include "widgets/dir_saver.h"

namespace nuvrabook {
namespace {

namespace cmd = nuvra::commands;
namespace ev = nuvra::events;

// Deliveries nest no deeper than the reader lets them, and one way of a page
// is not followed through more messages than a person could ever cause.
constexpr int kMaxDepth = nuvra::script::kMaxDeliveryDepth;
constexpr int kMaxDeliveries = 20000;

bool is(const char* word, const char* command) {
  return std::string_view(word) == command;
}

std::string utf8(std::string_view cp437) {
  return pc::cp437ToUtf8(cp437);
}

// The book script as the reader takes it from the global file: the ':'
// block after the optional title line.
std::string readBookScript(const nuvra::BookArchive& archive, std::string_view bookName) {
  nuvra::BookMember member;
  pc::Stream* stream = nuvra::openMember(member, archive, bookName, nuvra::kGlobalExtension);
  if (stream == nullptr) return {};
  std::vector<char> buffer(nuvra::Globuf::kCapacity, '\0');
  const int16_t first = nuvra::skipWhiteSpace(*stream);
  if (first == nuvra::kTitleMarker) {
    nuvra::readLine(buffer.data(), nuvra::kTitleCapacity, *stream);
  } else {
    stream->ungetc(first);
  }
  buffer[0] = '\0';
  nuvra::readMarkedLines(*stream, nuvra::kScriptMarker, buffer.data(),
                         static_cast<int>(buffer.size()));
  nuvra::closeMember(member);
  return buffer.data();
}

// The visible words of hot word n.
std::string hotWordWords(const nuvra::HyperText& text, int16_t n) {
  std::string words;
  for (const nuvra::TextRun& run : nuvra::textRuns(text)) {
    if (run.hotWord == n) words += run.text;
  }
  std::replace(words.begin(), words.end(), '\n', ' ');
  return words;
}

class MapMaker {
 public:
  MapMaker(const nuvra::PageIndex& index, nuvra::Card& page, nuvra::Card& background)
      : index_(index), page_(page), background_(background) {}

  // Every way out of the page at book position i, whose cards are loaded.
  void mapPage(uint16_t i);
  BookMap finish(std::string bookName) &&;

 private:
  struct Way {
    std::string from, to;
    bool gosub = false;
    bool live = true;
    std::vector<std::string> hows;
  };

  void follow(nuvra::ScriptObject& to, std::string_view message, std::string how, bool live = true);
  bool deliver(nuvra::ScriptObject& to, std::string_view message, nuvra::ScriptObject* current,
               int depth);
  bool runLines(nuvra::ScriptObject& owner, const char* lines, int depth);
  bool builtin(const nuvra::CommandTokens& tokens, nuvra::ScriptObject& current, int depth);
  void addWay(std::string_view target, bool gosub);
  void mapObjects(nuvra::Card& card);
  std::string bookPage(uint16_t i) const { return std::string(index_.entry(i).pageName.view()); }

  const nuvra::PageIndex& index_;
  nuvra::Card& page_;
  nuvra::Card& background_;
  uint16_t at_ = 0;  // the page being mapped
  // The way being followed: what takes it, whether it can be taken, and
  // the handlers already run for it (true when one stops its caller).
  std::string how_;
  bool live_ = true;
  std::map<std::pair<const nuvra::ScriptObject*, const char*>, std::optional<bool>> ran_;
  int deliveries_ = 0;
  std::vector<Way> ways_;
};

void MapMaker::follow(nuvra::ScriptObject& to, std::string_view message, std::string how,
                      bool live) {
  how_ = std::move(how);
  live_ = live;
  ran_.clear();
  deliveries_ = 0;
  deliver(to, message, nullptr, 0);
}

// As the reader's dispatch: the first handler up the chain runs, or else
// the interpreter's word. True when the message stops the handler that sent it.
bool MapMaker::deliver(nuvra::ScriptObject& to, std::string_view message,
                       nuvra::ScriptObject* current, int depth) {
  if (depth > kMaxDepth || ++deliveries_ > kMaxDeliveries) return true;
  const nuvra::OwnedTokens tokens(nuvra::tokenize(std::string(message).c_str()));
  if (!tokens || !tokens->hasCommand()) return false;
  for (nuvra::ScriptObject* holder = &to; holder != nullptr; holder = holder->parent) {
    const char* handler = nuvra::findHandler(*holder, tokens->command());
    if (handler == nullptr) continue;
    std::optional<bool>& ran = ran_[{holder, handler}];
    if (ran.has_value()) return *ran;
    ran = true;  // a handler that reaches itself again ends as the reader ends it: stopped
    ran = runLines(*holder, handler, depth);
    return *ran;
  }
  // A message of the reader's own runs with the page card as the current object.
  return builtin(*tokens, current != nullptr ? *current : page_, depth);
}

bool MapMaker::runLines(nuvra::ScriptObject& owner, const char* lines, int depth) {
  for (const char* line = lines; *line != '\0';) {
    const char* end = line;
    while (*end != '\0' && *end != '\n')
      ++end;
    const char* p = line;
    while (*p == ' ' || *p == '\t')
      ++p;
    if (*p == ':') return false;
    if (p != end && *p != '\'' &&
        deliver(owner, std::string_view(line, end - line), &owner, depth + 1))
      return true;
    line = *end == '\n' ? end + 1 : end;
  }
  return false;
}

bool MapMaker::builtin(const nuvra::CommandTokens& tokens, nuvra::ScriptObject& current,
                       int depth) {
  const char* word = tokens.command();
  const char* a1 = tokens.argument(1);
  const char* a2 = tokens.argument(2);
  const char* a3 = tokens.argument(3);
  const uint16_t count = index_.count();
  if (is(word, cmd::kGo) || is(word, cmd::kGosub)) {
    if (a1 != nullptr) addWay(nuvra::PageName(a1).view(), is(word, cmd::kGosub));
    return true;
  }
  if (is(word, cmd::kHelp)) {
    addWay(nuvra::kHelpPage, true);
    return true;
  }
  if (is(word, cmd::kGoFirst)) {
    addWay(index_.first().view(), false);
    return true;
  }
  if (is(word, cmd::kGoNext) || is(word, cmd::kGoPrev)) {
    const uint16_t step = is(word, cmd::kGoNext) ? 1 : count - 1;
    addWay(bookPage(static_cast<uint16_t>((at_ + step) % count)), false);
    return true;
  }
  if (is(word, cmd::kReqBack)) {
    // A script may answer the "goBack" it sends.
    deliver(page_, cmd::kGoBack, nullptr, depth + 1);
    return false;
  }
  if (is(word, cmd::kSend)) {
    nuvra::PageObject* object = a1 != nullptr ? nuvra::findByName(page_, a1) : nullptr;
    if (object == nullptr && a1 != nullptr) object = nuvra::findByName(background_, a1);
    if (object != nullptr && a2 != nullptr) deliver(*object, a2, &current, depth + 1);
    return false;
  }
  if (is(word, cmd::kPass)) {
    if (current.parent != nullptr && a1 != nullptr)
      deliver(*current.parent, a1, &current, depth + 1);
    return true;
  }
  // The messages a timer or a wait sends later, to the holder that asked.
  if (is(word, cmd::kTimer)) {
    if (a2 != nullptr) deliver(current, a2, &current, depth + 1);
    return false;
  }
  if (is(word, cmd::kForward)) {
    if (a1 != nullptr && std::string_view(a1) != "0") deliver(current, a1, &current, depth + 1);
    return false;
  }
  if (is(word, cmd::kOnKey) || is(word, cmd::kInString)) {
    const char* answer = is(word, cmd::kOnKey) ? a2 : a3;
    if (answer != nullptr) deliver(current, answer, &current, depth + 1);
    return true;
  }
  if (is(word, cmd::kReturn) || is(word, cmd::kGoBack) || is(word, cmd::kRun) ||
      is(word, cmd::kQuit))
    return true;
  if (nuvra::findWord(word) != nullptr) return false;
  return true;  // not a word of the book language: reported, and the handler stops
}

void MapMaker::addWay(std::string_view target, bool gosub) {
  std::string to(target);
  if (const uint16_t i = index_.find(to); i != nuvra::PageIndex::kNoPage) to = bookPage(i);
  const std::string from = bookPage(at_);
  // A change to the page shown changes nothing.
  if (to == from) return;
  auto way = std::find_if(ways_.begin(), ways_.end(), [&](const Way& w) {
    return w.from == from && w.to == to && w.gosub == gosub && w.live == live_;
  });
  if (way == ways_.end()) way = ways_.insert(ways_.end(), Way{from, to, gosub, live_, {}});
  if (std::find(way->hows.begin(), way->hows.end(), how_) == way->hows.end())
    way->hows.push_back(how_);
}

// Clicks, double clicks and hot words of a card's objects.
void MapMaker::mapObjects(nuvra::Card& card) {
  for (rqm::View* v = card.firstChild; v != nullptr; v = v->next) {
    auto* object = dynamic_cast<nuvra::PageObject*>(v);
    if (object == nullptr) continue;
    const std::string name = describeScriptHolder(*object);
    if (nuvra::hasClickHandler(*object)) follow(*object, ev::kClick, "click " + name);
    // A double click the object does not handle goes on up its chain.
    follow(*object, ev::kDoubleClick, "double click " + name);
    if ((object->drawParts & nuvra::DrawText) == 0) continue;
    const int16_t count = nuvra::hotWordCount(object->text);
    for (int16_t n = 1; n <= count; ++n) {
      follow(*object, nuvra::hotWordTargetText(object->text, n),
             "\"" + utf8(hotWordWords(object->text, n)) + "\"");
    }
  }
}

void MapMaker::mapPage(uint16_t i) {
  at_ = i;
  // The page's own events; "@openBkg" reaches the background through the
  // page card, which is empty when it is sent. Ways out of "@closePage" and
  // "@closeBkg" are never taken.
  if (!background_.cardFile.empty()) follow(background_, ev::kOpenBkg, ev::kOpenBkg);
  follow(page_, ev::kOpenPage, ev::kOpenPage);
  if (i == 0) follow(page_, ev::kCanResume, ev::kCanResume);
  if (nuvra::hasClickHandler(page_)) follow(page_, ev::kClick, "click on the page");
  if (nuvra::hasClickHandler(background_))
    follow(background_, ev::kClick, "click on the background");
  mapObjects(page_);
  mapObjects(background_);
  // The bar buttons and their keys send their words to the page card; a
  // greyed letter on either card disables both.
  struct Button {
    const char* word;
    char letter;  // of nuvra::kGreyedLetters; 0: a key without a button
  };
  static constexpr Button kButtons[] = {
      {cmd::kGoFirst, 'I'}, {cmd::kGoPrev, 'P'},  {cmd::kGoNext, 'N'}, {cmd::kReturn, 'B'},
      {cmd::kHelp, 'R'},    {cmd::kReqBack, 'H'}, {cmd::kGoUp, 0},     {cmd::kGoDown, 0},
  };
  for (const Button& b : kButtons) {
    bool greyed = false;
    if (b.letter != 0) {
      const auto flag = std::string_view(nuvra::kGreyedLetters).find(b.letter);
      greyed = page_.greyed[flag] || background_.greyed[flag];
    }
    const std::string how =
        std::string(b.word) + (b.letter != 0 ? " button" : " key") + (greyed ? " (greyed)" : "");
    follow(page_, b.word, how, !greyed);
  }
}

BookMap MapMaker::finish(std::string bookName) && {
  BookMap map;
  map.bookName = std::move(bookName);
  for (uint16_t i = 0; i < index_.count(); ++i)
    map.pages.push_back(bookPage(i));
  std::map<std::string, std::vector<std::string>> next;
  for (Way& w : ways_) {
    if (index_.find(w.to) == nuvra::PageIndex::kNoPage &&
        std::find(map.missing.begin(), map.missing.end(), w.to) == map.missing.end())
      map.missing.push_back(w.to);
    if (w.live) next[w.from].push_back(w.to);
    std::string how;
    for (const std::string& h : w.hows)
      how += (how.empty() ? "" : ", ") + h;
    map.ways.push_back({std::move(w.from), std::move(w.to), w.gosub, w.live, std::move(how)});
  }
  std::vector<std::string> reached;
  if (!map.pages.empty()) reached.push_back(map.pages.front());
  for (size_t k = 0; k < reached.size(); ++k) {
    for (const std::string& to : next[reached[k]]) {
      if (std::find(reached.begin(), reached.end(), to) == reached.end()) reached.push_back(to);
    }
  }
  for (const std::string& page : map.pages) {
    if (std::find(reached.begin(), reached.end(), page) == reached.end())
      map.unreached.push_back(page);
  }
  return map;
}

}  // namespace

std::optional<BookMap> mapBook(const std::string& bookPath, std::string& error) {
  const rqm::DirSaver saved;
  const size_t slash = bookPath.find_last_of('/');
  if (slash != std::string::npos) pc::changeDirectory(bookPath.substr(0, slash + 1));
  const nuvra::PageName bookName = nuvra::bookNameOf(bookPath);
  nuvra::BookArchive archive;
  if (nuvra::openArchiveFile(archive, nuvra::bookFileOf(bookPath)) !=
      nuvra::OpenArchiveResult::Opened) {
    error = "not a book that opens";
    return std::nullopt;
  }
  nuvra::PageIndex index(nuvra::PageIndex::kReaderCapacity);
  if (index.load(archive, bookName.view()) == 0 || index.count() == 0) {
    nuvra::closeArchive(archive);
    error = "the page index cannot be read, or holds no page";
    return std::nullopt;
  }
  const nuvra::BookArchive* previous = nuvra::contentState.currentBookArchive;
  nuvra::contentState.currentBookArchive = &archive;
  // The chain of script holders as the reader links it.
  nuvra::ScriptObject book;
  const std::string script = readBookScript(archive, bookName.view());
  book.setText(script.c_str(), 1);
  rqm::View area(nullptr, vistel::Point{0, 0}, vistel::Point{610, 350});
  nuvra::Card background(&area);
  nuvra::Card page(&area);
  background.ScriptObject::parent = &book;
  page.ScriptObject::parent = &background;
  background.objectScriptLink = &page;
  page.objectScriptLink = &page;
  MapMaker maker(index, page, background);
  for (uint16_t i = 0; i < index.count(); ++i) {
    const nuvra::PageIndexEntry& e = index.entry(i);
    nuvra::clearCard(page);
    nuvra::clearCard(background);
    if (!e.backgroundName.empty()) nuvra::loadCard(background, e.backgroundName.c_str(), archive);
    nuvra::loadCard(page, e.pageName.c_str(), archive);
    maker.mapPage(i);
  }
  nuvra::clearCard(page);
  nuvra::clearCard(background);
  nuvra::contentState.currentBookArchive = previous;
  nuvra::closeArchive(archive);
  return std::move(maker).finish(std::string(bookName.view()));
}

}  // namespace nuvrabook
