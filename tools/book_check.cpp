#include "tools/book_check.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string_view>

#include "content/card.h"
#include "content/card_file.h"
#include "content/content_state.h"
#include "content/hyper_text.h"
#include "content/page_object.h"
#include "graphics/pcx.h"
#include "platform/ascii.h"
#include "platform/byte_order.h"
#include "platform/cp437.h"
#include "platform/dos_directory.h"
#include "reader/book.h"
#include "script/command_tokens.h"
#include "script/vocabulary.h"
#include "support/book_archive.h"
#include "support/page_index.h"
#include "tools/book_directory.h"
#include "tools/book_text.h"
#include "tools/host_files.h"
#include "tools/nuvrabook_constants.h"
#include "widgets/dir_saver.h"

namespace nuvrabook {
namespace {

constexpr size_t kMaxName = nuvra::PageName::kMaxLength;
constexpr uint32_t kMaxMemberBytes = 16u * 1024 * 1024;
constexpr size_t kTargetCapacity = 128;  // the click's handler name buffer
constexpr std::string_view kPictureExtension = ".pcx";
constexpr std::string_view kCardExtension = ".crd";

// The interpreter's words. "go" and "gosub" need their page to be one.
const std::set<std::string, std::less<>> kBuiltins(nuvra::kBuiltinWords.begin(),
                                                   nuvra::kBuiltinWords.end());
const std::set<std::string, std::less<>> kObjectCommands(nuvra::kObjectCommands.begin(),
                                                         nuvra::kObjectCommands.end());

std::string utf8(std::string_view cp437) {
  return pc::cp437ToUtf8(cp437);
}

std::string memberName(std::string_view base, std::string_view extension) {
  std::string out(base);
  out += extension;
  std::transform(out.begin(), out.end(), out.begin(), pc::asciiLower<char>);
  return utf8(out);
}

// A member's bytes through the reader's member interface.
std::optional<std::string> readMember(const nuvra::BookArchive& archive, std::string_view base,
                                      std::string_view extension) {
  nuvra::BookMember member;
  pc::Stream* stream = nuvra::openMember(member, archive, base, extension);
  if (stream == nullptr) return std::nullopt;
  const uint32_t size = std::min(member.end - member.start, kMaxMemberBytes);
  std::string bytes(size, '\0');
  bytes.resize(stream->read(bytes.data(), size));
  nuvra::closeMember(member);
  return bytes;
}

// The script holders a line runs through, with the handlers each has, and
// the objects that scripts there can name.
struct Chain {
  std::set<std::string> handlers;
  std::set<std::string> objects;
  bool checkObjects = true;
};

struct CardInfo {
  std::string name;  // code page 437
  CardText text;
  std::vector<std::string> objectNames;
  bool exists = false;
  std::vector<std::string> pagesUsingIt;  // for backgrounds
};

class Checker {
 public:
  explicit Checker(std::vector<BookProblem>& out) : out_(out) {}

  void run(const std::string& bookPath);

 private:
  void report(const std::string& member, int line, const std::string& message,
              bool warning = false) {
    out_.push_back({member, line, message, warning});
  }
  bool openTheBook(const std::string& bookPath);
  void checkContainer(const std::optional<std::string>& bytes);
  void checkVersion();
  bool readIndex();
  void readGlobal();
  void loadCardInfo(const std::string& name, bool isPage);
  void checkCard(CardInfo& card, bool isBackground);
  void checkPictures(const CardInfo& card);
  void checkScript(const std::string& member, const std::vector<NumberedLine>& script,
                   const Chain& chain);
  void checkMessage(const std::string& member, int line, const std::string& message,
                    const Chain& chain, bool asTarget);
  void checkLongName(const std::string& member, int line, std::string_view name,
                     std::string_view what);
  Chain chainFor(const CardInfo& card, bool isBackground, const CardRecord* object);

  std::vector<BookProblem>& out_;
  nuvra::BookArchive archive_;
  nuvra::PageName bookName_;
  std::string indexMember_;
  nuvra::PageIndex index_{nuvra::PageIndex::kReaderCapacity};
  std::vector<NumberedLine> globalScript_;
  std::string globalMember_;
  std::map<std::string, CardInfo> cards_;
  std::vector<std::string> cardOrder_;
  std::map<std::string, std::string> backgroundOf_;
};

bool Checker::openTheBook(const std::string& bookPath) {
  bookName_ = nuvra::bookNameOf(bookPath);
  const std::string bookMember = memberName(bookName_.view(), nuvra::kBookExtension);
  const size_t slash = bookPath.find_last_of('/');
  if (slash != std::string::npos) pc::changeDirectory(bookPath.substr(0, slash + 1));
  switch (nuvra::openArchiveFile(archive_, nuvra::bookFileOf(bookPath))) {
    case nuvra::OpenArchiveResult::NotFound:
      report(bookMember, 0, "the book file cannot be opened");
      return false;
    case nuvra::OpenArchiveResult::NotABook:
      report(bookMember, 0, "not a Nuvra book (no directory magic)");
      return false;
    case nuvra::OpenArchiveResult::Opened:
      break;
  }
  nuvra::contentState.currentBookArchive = &archive_;
  return true;
}

// The reader's lookups do not notice positions and lengths that lie past the
// end of the file (their reads just come up short), so the container is also
// read whole and every directory entry measured against the file.
void Checker::checkContainer(const std::optional<std::string>& bytes) {
  if (!bytes) return;
  const BookDirectory directory = readBookDirectory(*bytes);
  if (!directory.ok()) {
    report(memberName(bookName_.view(), nuvra::kBookExtension), 0,
           "the container is damaged: " + directory.error);
  }
}

void Checker::checkVersion() {
  const std::string member = memberName(bookName_.view(), nuvra::kVersionExtension);
  const std::optional<std::string> bytes =
      readMember(archive_, bookName_.view(), nuvra::kVersionExtension);
  if (!bytes) {
    report(member, 0, "the version member is missing: the reader refuses the book");
    return;
  }
  if (bytes->size() < 4) {
    report(member, 0, "the version member is shorter than its two words");
    return;
  }
  const uint16_t needed = pc::readLe16(bytes->data() + 2);
  if (needed > nuvra::kReaderVersion) {
    report(member, 0,
           "the book needs reader version " + std::to_string(needed >> 8) + "." +
               std::to_string(needed & 0xFF) + ", newer than " + nuvra::kReaderVersionText);
  }
}

bool Checker::readIndex() {
  indexMember_ = memberName(bookName_.view(), nuvra::PageIndex::kExtension);
  if (index_.load(archive_, bookName_.view()) == 0) {
    report(indexMember_, 0, "the page index is missing or cannot be read");
    return false;
  }
  if (index_.count() == 0) {
    report(indexMember_, 0, "the page index has no pages");
    return false;
  }
  // Lines of the index, for where each name was written.
  const std::string text =
      readMember(archive_, bookName_.view(), nuvra::PageIndex::kExtension).value_or("");
  int line = 0;
  size_t start = 0;
  std::map<std::string, int> lineOfPage;
  while (start < text.size()) {
    ++line;
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view l(text.data() + start, end - start);
    std::vector<std::string> words;
    for (size_t i = 0; i < l.size();) {
      while (i < l.size() && (l[i] == ' ' || l[i] == '\t' || l[i] == '\r'))
        ++i;
      const size_t s = i;
      while (i < l.size() && l[i] != ' ' && l[i] != '\t' && l[i] != '\r')
        ++i;
      if (i > s) words.emplace_back(l.substr(s, i - s));
    }
    if (!words.empty()) {
      checkLongName(indexMember_, line, words[0], "page name");
      if (words.size() > 1) checkLongName(indexMember_, line, words[1], "background name");
      lineOfPage.emplace(nuvra::PageName(words[0]).view(), line);
    }
    start = end + 1;
  }
  for (uint16_t i = 0; i < index_.count(); ++i) {
    const nuvra::PageIndexEntry& e = index_.entry(i);
    const std::string page(e.pageName.view());
    const std::string background(e.backgroundName.view());
    if (!cards_.count(page)) loadCardInfo(page, true);
    if (!background.empty()) {
      backgroundOf_[page] = background;
      if (!cards_.count(background)) loadCardInfo(background, false);
      cards_[background].pagesUsingIt.push_back(page);
    }
    const int at = lineOfPage.count(page) ? lineOfPage[page] : 0;
    if (!cards_[page].exists)
      report(indexMember_, at, "warning: page " + utf8(page) + " has no card file (it shows empty)",
             true);
    if (!background.empty() && !cards_[background].exists && at > 0 &&
        cards_[background].pagesUsingIt.size() == 1) {
      report(indexMember_, at,
             "warning: background " + utf8(background) + " has no card file (it shows empty)",
             true);
    }
  }
  return true;
}

void Checker::readGlobal() {
  globalMember_ = memberName(bookName_.view(), nuvra::kGlobalExtension);
  if (auto bytes = readMember(archive_, bookName_.view(), nuvra::kGlobalExtension))
    globalScript_ = scanGlobalScript(*bytes);
}

void Checker::loadCardInfo(const std::string& name, bool isPage) {
  static_cast<void>(isPage);
  CardInfo& card = cards_[name];
  card.name = name;
  cardOrder_.push_back(name);
  const std::optional<std::string> bytes = readMember(archive_, name, kCardExtension);
  card.exists = bytes.has_value();
  if (!bytes) return;
  card.text = scanCardText(*bytes);
  // The reader's own loader says whether the card loads and what it holds.
  rqm::View area(nullptr, vistel::Point{0, 0}, vistel::Point{610, 350});
  nuvra::Card loaded(&area);
  const int16_t valid = nuvra::loadCard(loaded, name.c_str(), archive_);
  const std::string member = memberName(name, kCardExtension);
  if (valid == 0) {
    const NumberedLine at = card.text.fault.value_or(NumberedLine{0, "a record is not understood"});
    report(member, at.line, "the card does not load: " + utf8(at.text));
  }
  for (rqm::View* v = loaded.firstChild; v != nullptr; v = v->next) {
    if (auto* object = dynamic_cast<nuvra::PageObject*>(v))
      card.objectNames.emplace_back(object->name.view());
  }
  nuvra::clearCard(loaded);
}

void Checker::checkLongName(const std::string& member, int line, std::string_view name,
                            std::string_view what) {
  if (name.size() > kMaxName) {
    report(member, line,
           std::string(what) + " " + utf8(name) + " is longer than 8 characters (only " +
               utf8(name.substr(0, kMaxName)) + " counts)");
  }
}

Chain Checker::chainFor(const CardInfo& card, bool isBackground, const CardRecord* object) {
  Chain chain;
  auto addLabels = [&chain](const std::vector<NumberedLine>& script) {
    for (const std::string& l : scriptLabels(script))
      chain.handlers.insert(l);
  };
  auto addCard = [&](const CardInfo& c) {
    for (const CardRecord& r : c.text.records) {
      if (r.kind == CardRecord::Kind::Card) addLabels(r.script);
    }
    for (const std::string& n : c.objectNames)
      chain.objects.insert(n);
  };
  addLabels(globalScript_);
  addCard(card);
  if (object != nullptr) addLabels(object->script);
  if (!isBackground) {
    auto b = backgroundOf_.find(card.name);
    if (b != backgroundOf_.end() && cards_.count(b->second)) addCard(cards_[b->second]);
  } else {
    // An object of a background passes through whichever page shows it; the
    // background's own lines do not.
    for (const std::string& page : card.pagesUsingIt) {
      for (const std::string& n : cards_[page].objectNames)
        chain.objects.insert(n);
      if (object == nullptr) continue;
      for (const CardRecord& r : cards_[page].text.records) {
        if (r.kind == CardRecord::Kind::Card) addLabels(r.script);
      }
    }
  }
  return chain;
}

void Checker::checkMessage(const std::string& member, int line, const std::string& message,
                           const Chain& chain, bool asTarget) {
  std::unique_ptr<nuvra::CommandTokens, void (*)(nuvra::CommandTokens*)> tokens(
      nuvra::tokenize(message.c_str()), nuvra::freeTokens);
  if (!tokens || tokens->token[0] == nullptr) return;
  const std::string word = tokens->token[0];
  const char* a1 = tokens->token[1];
  const char* a2 = tokens->token[2];
  const bool navigation = word == nuvra::commands::kGo || word == nuvra::commands::kGosub;
  const bool builtin = kBuiltins.count(word) != 0 && (!navigation || a1 != nullptr);
  if (!builtin && chain.handlers.count(word) == 0) {
    const std::string what = asTarget ? "the hot word's message " : "";
    report(member, line, what + utf8(word) + ": nothing in the chain handles this command");
    return;
  }
  if (!builtin) return;  // a handler of the book's own
  if (navigation) {
    checkLongName(member, line, a1, "page name");
    if (index_.find(nuvra::PageName(a1).view()) == nuvra::PageIndex::kNoPage)
      report(member, line, word + " " + utf8(a1) + ": no such page in the page index");
  }
  if (kObjectCommands.count(word) && a1 != nullptr && chain.checkObjects) {
    checkLongName(member, line, a1, "object name");
    if (chain.objects.count(std::string(nuvra::PageName(a1).view())) == 0)
      report(member, line,
             word + " " + utf8(a1) + ": no such object on the page or its background");
  }
  // Messages that a wait, a timer or pass sends to the same chain.
  const char* sent = nullptr;
  if (word == nuvra::commands::kOnKey || word == nuvra::commands::kTimer) sent = a2;
  if (word == nuvra::commands::kInString) sent = tokens->token[3];
  if ((word == nuvra::commands::kForward && a1 != nullptr && std::string_view(a1) != "0") ||
      word == nuvra::commands::kPass)
    sent = a1;
  if (sent != nullptr && *sent != '\0') checkMessage(member, line, sent, chain, false);
}

void Checker::checkScript(const std::string& member, const std::vector<NumberedLine>& script,
                          const Chain& chain) {
  for (const NumberedLine& l : commandLines(script))
    checkMessage(member, l.line, l.text, chain, false);
}

void Checker::checkPictures(const CardInfo& card) {
  const std::string member = memberName(card.name, kCardExtension);
  for (const CardRecord& r : card.text.records) {
    for (const std::string& token : r.tokens) {
      if (token.size() < 2) continue;
      if (token[0] == nuvra::card_file::kNameProperty)
        checkLongName(member, r.line, token.substr(1), "object name");
      if (r.typeLetter != nuvra::card_file::kPictureType || token[0] != '\'') continue;
      const std::string picture = token.substr(1);
      checkLongName(member, r.line, picture, "picture name");
      nuvra::BookMember pcx;
      pc::Stream* stream = nuvra::openMember(pcx, archive_, picture, kPictureExtension);
      if (stream == nullptr) {
        report(member, r.line,
               "picture " + memberName(picture, kPictureExtension) + " is not in the book");
        continue;
      }
      const vistel::ImagePtr image(vistel::loadPcx(*stream));
      nuvra::closeMember(pcx);
      if (image == nullptr)
        report(member, r.line,
               "picture " + memberName(picture, kPictureExtension) + " does not decode");
    }
  }
}

void Checker::checkCard(CardInfo& card, bool isBackground) {
  if (!card.exists) return;
  const std::string member = memberName(card.name, kCardExtension);
  checkPictures(card);
  for (const CardRecord& r : card.text.records) {
    const bool isObject = r.kind == CardRecord::Kind::Object;
    const Chain chain = chainFor(card, isBackground, isObject ? &r : nullptr);
    checkScript(member, r.script, chain);
    if (!isObject) continue;
    // Hot words send their targets to the object, as a click does.
    nuvra::HyperText text;
    const std::string joined = joinedText(r.text);
    text.setText(joined.c_str(), 0);
    const int16_t count = nuvra::hotWordCount(text);
    for (int16_t n = 1; n <= count; ++n) {
      char target[kTargetCapacity] = {};
      nuvra::hotWordTarget(text, n, target, sizeof target);
      // The line that holds the n-th hot word's tag.
      int line = r.line, seen = 0;
      for (const NumberedLine& t : r.text) {
        for (size_t i = 0; i + 1 < t.text.size(); ++i) {
          if (t.text[i] == '\\' && t.text[i + 1] == ':' && ++seen == n) line = t.line;
        }
      }
      checkMessage(member, line, target, chain, true);
    }
    text.setText(nullptr, 0);
  }
}

void Checker::run(const std::string& bookPath) {
  const rqm::DirSaver saved;
  std::string unreadable;
  const std::optional<std::string> bytes = readWholeFile(bookPath, kMaxBookBytes, unreadable);
  if (!openTheBook(bookPath)) return;
  checkContainer(bytes);
  checkVersion();
  readGlobal();
  if (readIndex()) {
    Chain bookChain;
    for (const std::string& l : scriptLabels(globalScript_))
      bookChain.handlers.insert(l);
    bookChain.checkObjects = false;
    checkScript(globalMember_, globalScript_, bookChain);
    for (const std::string& name : cardOrder_) {
      CardInfo& card = cards_[name];
      checkCard(card, !card.pagesUsingIt.empty() && index_.find(name) == nuvra::PageIndex::kNoPage);
    }
  }
  nuvra::contentState.currentBookArchive = nullptr;
  nuvra::closeArchive(archive_);
}

}  // namespace

std::vector<BookProblem> checkBook(const std::string& bookPath) {
  std::vector<BookProblem> problems;
  Checker(problems).run(bookPath);
  return problems;
}

}  // namespace nuvrabook
