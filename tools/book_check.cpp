/*
 * Goes through a whole book with the reader's own loaders and lists what would go wrong in reading
 * it, from a damaged container to pages nothing leads to. A Checker opens the book, reads the
 * global script and the index, loads the cards the index names and then checks them in that order.
 * Problems are collected as member and byte offset; at the end they are sorted and given lines and
 * columns. The checks for events and reachable pages come after the cards, because they need the
 * words and links gathered there.
 */
#include "tools/book_check.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "content/card.h"
#include "content/card_file.h"
#include "content/content_state.h"
#include "content/hyper_text.h"
#include "content/page_object.h"
#include "content/picture_object.h"
#include "content/property_check.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "platform/ascii.h"
#include "platform/book_fault.h"
#include "platform/cp437.h"
#include "platform/dos_directory.h"
#include "reader/book.h"
#include "script/command_tokens.h"
#include "script/vocabulary.h"
#include "support/book_archive.h"
#include "support/book_members.h"
#include "support/page_index.h"
#include "tools/book_directory.h"
#include "tools/card_recorder.h"
#include "tools/host_files.h"
#include "tools/member_name.h"
#include "tools/nuvrabook_constants.h"
#include "widgets/dir_saver.h"

namespace nuvrabook {
namespace {

constexpr size_t kMaxName = nuvra::PageName::kMaxLength;
// Caps the size worked out from a member's start and end, which a damaged directory can make huge.
constexpr uint32_t kMaxMemberBytes = 16u * 1024 * 1024;
constexpr size_t kTargetCapacity = 128;  // the click's handler name buffer
constexpr std::string_view kCardExtension = ".crd";
// The page area the reader gives both cards.
constexpr vistel::Point kCardSize{610, 350};
constexpr int kDecimalBase = 10;
// Names this close to an event or a command are taken for misspellings.
constexpr size_t kMisspellingDistance = 2;
// From this many letters on, two edits still count as a misspelling; shorter words are allowed
// one.
constexpr size_t kLongWord = 6;
// Marks a problem with no place in a member's bytes; finish sorts it ahead of the placed ones of
// the same member.
constexpr uint32_t kNoOffset = pc::Fault::kNoOffset;
// The greyed letters of the buttons that lead somewhere (I, P, N, R).
constexpr char kFirstButton = 'I';
constexpr char kPreviousButton = 'P';
constexpr char kNextButton = 'N';
constexpr char kHelpButton = 'R';

std::string utf8(std::string_view cp437) {
  return pc::cp437ToUtf8(cp437);
}

// Gives the one spelling by which members are compared throughout: the base cut by PageName, in
// lower case and UTF-8. The base "Intro" with ".crd" becomes "intro.crd".
std::string memberName(std::string_view base, std::string_view extension) {
  return utf8(pc::asciiLowered(std::string(nuvra::PageName(base).view()) + std::string(extension)));
}

// A member's bytes through the reader's member interface.
std::optional<std::string> readMember(const nuvra::BookArchive& archive, std::string_view base,
                                      std::string_view extension) {
  // A missing member gives nullopt and an empty one an empty string; loadCardInfo needs the
  // difference to tell whether a card exists.
  nuvra::BookMember member;
  pc::Stream* stream = nuvra::openMember(member, archive, base, extension);
  if (stream == nullptr) return std::nullopt;
  const uint32_t size = std::min(member.end - member.start, kMaxMemberBytes);
  std::string bytes(size, '\0');
  // The read may bring fewer bytes than asked for; without this the rest would stay as NUL
  // characters in the text.
  bytes.resize(stream->read(bytes.data(), size));
  nuvra::closeMember(member);
  return bytes;
}

// Counts the insertions, deletions and replacements that turn one word into the other, ignoring
// case, with a single row of the usual table. "tmier" and "timer" are 2 apart, since swapped
// letters cost two edits.
size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j)
    row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // Holds the cell up and to the left of the one being filled. Writing row[j] destroys the value
    // the next column needs as its diagonal, so it is saved in up first.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t up = row[j];
      const bool same = pc::asciiLower(a[i - 1]) == pc::asciiLower(b[j - 1]);
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// The nearest of the names, when it is near enough to be what was meant.
template <typename Names>
std::string nearest(std::string_view word, const Names& names) {
  std::string best;
  // One more than the limit, so the first name accepted is at most 2 edits away.
  size_t bestDistance = kMisspellingDistance + 1;
  for (std::string_view name : names) {
    const size_t d = editDistance(word, name);
    // Two letters off only in a long word: short ones are too near each other.
    const bool near = d <= 1 || word.size() >= kLongWord;
    // The strict comparison keeps the first of equally near names. Asking for fewer edits than the
    // name has letters stops a one-letter name from matching any other letter. "tmier" is 2 edits
    // from "timer" but has 5 letters, so it brings no suggestion.
    if (d < bestDistance && d < name.size() && near) {
      best = name;
      bestDistance = d;
    }
  }
  return best;
}

std::string didYouMean(const std::string& suggestion) {
  return suggestion.empty() ? "" : " (did you mean " + utf8(suggestion) + "?)";
}

// The script holders a line runs through, with the handlers each has, and
// the objects that scripts there can name.
struct Chain {
  // A message whose first word is in here counts as handled and is not compared with the built-in
  // vocabulary.
  std::set<std::string> handlers;
  std::set<std::string> objects;
  // False for the global script, which belongs to no single card, so there is no list to hold its
  // object names against.
  bool checkObjects = true;
};

// Where the scripts of a card lead, for the pages nothing leads to.
struct Links {
  std::set<std::string> pages;
  // Kept as directions and not as pages, because a command on a background leads somewhere else
  // from each page that shows it. checkReachable works them out.
  bool next = false, previous = false, first = false, help = false;
};

// One card named by the index, as a page, as a background or as both.
struct CardInfo {
  std::string name;  // code page 437
  std::string member;
  // False for a name without a card member. The reader shows it empty, so this brings a warning
  // and checkCard passes over it.
  bool exists = false;
  bool loads = true;
  // Declared before the card so that it is destroyed after it: the card is built on this view.
  std::unique_ptr<rqm::View> area;
  std::unique_ptr<nuvra::Card> card;
  // These point to objects of the loaded card, so they are of use only while it stays loaded.
  std::vector<Holder> holders;
  std::vector<std::string> pagesUsingIt;  // for backgrounds
  Links links;
};

// The state of one check. Later steps rely on what earlier ones stored here, so a Checker serves
// for one book and one call of run.
class Checker {
 public:
  explicit Checker(std::vector<BookProblem>& out) : out_(out) {}

  void run(const std::string& bookPath);

 private:
  // Collects the problem only; out_ is not filled before finish has sorted everything and worked
  // out the lines.
  void report(const std::string& member, uint32_t offset, const std::string& message,
              bool warning = false) {
    problems_.push_back({member, offset, message, warning});
  }
  bool openTheBook(const std::string& bookPath);
  void checkContainer();
  bool checkBookName();
  bool checkVersion();
  bool readIndex();
  void readGlobal();
  void loadCardInfo(const std::string& name);
  void checkCard(CardInfo& card, bool isBackground);
  void checkPicture(const CardInfo& card, const Holder& h);
  void checkText(const CardInfo& card, const Holder& h, const Chain& chain);
  void checkHotWords(const CardInfo& card, const Holder& h, const Chain& chain);
  void checkFontAndFit(const CardInfo& card, const Holder& h);
  void checkPlace(const CardInfo& card, const Holder& h);
  void checkScript(const std::string& member, const std::vector<BlockLine>& script,
                   const Chain& chain, Links& links);
  void checkMessage(const std::string& member, uint32_t at, const std::string& message,
                    const Chain& chain, Links& links, bool asTarget);
  void checkNumber(const std::string& member, uint32_t at, const std::string& line,
                   const char* argument, bool isTime);
  void checkLongName(const std::string& member, uint32_t at, std::string_view name,
                     std::string_view what);
  Chain chainFor(const CardInfo& card, bool isBackground, const Holder* object);
  void checkEvents();
  void checkHelpPage();
  void checkReachable();
  void checkUnreadMembers();
  void finish();

  std::vector<BookProblem>& out_;
  std::vector<Problem> problems_;
  std::map<std::string, std::string> bytesOf_;  // member -> bytes, to place problems
  std::string bookFile_;
  std::string bookBytes_;
  // contentState points here while the book is checked, so run clears that pointer before it
  // closes the archive.
  nuvra::BookArchive archive_;
  nuvra::PageName bookName_;
  std::string indexMember_;
  nuvra::PageIndex index_{nuvra::PageIndex::kReaderCapacity};
  std::vector<BlockLine> globalScript_;
  std::string globalText_;
  std::string globalMember_;
  // Followed from each page in checkReachable, since the book's handlers are part of every chain.
  Links globalLinks_;
  // Checks hold references to entries while others are looked up with operator[], which may
  // insert; a std::map keeps such references valid.
  std::map<std::string, CardInfo> cards_;
  // The names in the order they were first loaded, which is the order of checking and of the
  // report.
  std::vector<std::string> cardOrder_;
  // Page name to background name; a page without a background has no entry.
  std::map<std::string, std::string> backgroundOf_;
  // Also holds pictures that are in the book but do not decode, so they are not called unread
  // later.
  std::set<std::string> picturesRead_;  // members
  // Handlers whose names begin with '@', and every message word sent.
  std::vector<std::pair<Problem, std::string>> eventLabels_;
  // First words of the messages in scripts and hot words, including messages carried by other
  // commands. checkEvents takes a label found here as one that can run.
  std::set<std::string> sentWords_;
};

// Sets up the names and raw bytes first, so that a failure to open can already be reported under
// the book's file name. False leaves nothing further to check.
bool Checker::openTheBook(const std::string& bookPath) {
  bookName_ = nuvra::bookNameOf(bookPath);
  globalMember_ = memberName(bookName_.view(), nuvra::kGlobalExtension);
  indexMember_ = memberName(bookName_.view(), nuvra::PageIndex::kExtension);
  const size_t slash = bookPath.find_last_of('/');
  // The archive is opened by its bare name, so the working directory must be the book's. Keeping
  // the slash makes "/intro" change to "/" and not to an empty path.
  if (slash != std::string::npos) pc::changeDirectory(bookPath.substr(0, slash + 1));
  const std::string file = nuvra::bookFileOf(bookPath);
  bookFile_ = utf8(pc::asciiLowered(file));
  std::string unreadable;
  // A file that cannot be read becomes an empty string here; the fault from opening the archive
  // decides what is reported.
  bookBytes_ = readWholeFile(file, kMaxBookBytes, unreadable).value_or("");
  nuvra::openArchiveFile(archive_, file);
  switch (archive_.fault.code) {
    case pc::FaultCode::None:
      break;
    case pc::FaultCode::NotABook:
      report(bookFile_, kNoOffset, "not a Nuvra book (no directory magic)");
      return false;
    default:
      report(bookFile_, kNoOffset, "the book file cannot be opened");
      return false;
  }
  nuvra::contentState.currentBookArchive = &archive_;
  return true;
}

// The reader's lookups do not notice positions and lengths that lie past the
// end of the file (their reads just come up short), so the container is also
// read whole and every directory entry measured against the file.
void Checker::checkContainer() {
  const BookDirectory directory = readBookDirectory(bookBytes_);
  // Does not stop the run: the members that the reader's lookups still reach are checked as well.
  if (!directory.ok()) report(bookFile_, kNoOffset, "the container is damaged: " + directory.error);
}

// The members are keyed by the first 8 letters of the book file's name: a
// book whose file was renamed has members the reader never finds.
bool Checker::checkBookName() {
  // Any result but a missing version member means that the book's name does find its members, even
  // if the version itself is faulty.
  if (archive_.isOpen() && nuvra::readRequiredVersion(archive_, bookName_.view()).fault.code !=
                               pc::FaultCode::VersionMissing)
    return true;
  const BookDirectory directory = readBookDirectory(bookBytes_);
  std::vector<std::string> bases;
  for (const DirectoryEntry& e : directory.entries) {
    const std::optional<std::string> name = fileNameOfKey(e.key);
    // Asks for at least one letter before the four characters of the extension, which are then cut
    // off to leave the base name.
    if (name && name->size() > 4 && name->ends_with(std::string(nuvra::kVersionExtension)))
      bases.push_back(name->substr(0, name->size() - 4));
  }
  // One version member shows which name the members were made under. With none or several there is
  // nothing to suggest, and checkVersion goes on to report the missing member.
  if (bases.size() != 1) return true;
  const std::string base = pc::asciiLowered(bookName_.view());
  report(bookFile_, kNoOffset,
         "the reader looks for members named " + utf8(base) + ".*: name the book " +
             utf8(bases[0]) + std::string(nuvra::kBookExtension) + " or rename its members");
  // Ends the run, because lookups under the wrong name would fail one after another from this same
  // cause.
  return false;
}

bool Checker::checkVersion() {
  const pc::Loaded<uint16_t> version = nuvra::readRequiredVersion(archive_, bookName_.view());
  const std::string member = memberName(bookName_.view(), nuvra::kVersionExtension);
  switch (version.fault.code) {
    case pc::FaultCode::None:
      return true;
    case pc::FaultCode::VersionMissing:
      report(member, kNoOffset, "the version member is missing: the reader refuses the book");
      return false;
    case pc::FaultCode::VersionShort:
      report(member, kNoOffset, "the version member is shorter than its two words");
      return false;
    default:
      // The high byte is the major number and the low byte the minor one, so 0x0102 is written as
      // 1.2.
      report(member, kNoOffset,
             "the book needs reader version " + std::to_string(version.value >> 8) + "." +
                 std::to_string(version.value & 0xFF) + ", newer than " +
                 nuvra::kReaderVersionText);
      return false;
  }
}

// Loads the index with the reader's parser and walks its entries beside the raw text. The cards
// and backgrounds named there are loaded on the way. False means there are no pages, and the card
// checks are skipped.
bool Checker::readIndex() {
  index_.load(archive_, bookName_.view());
  switch (index_.fault().code) {
    case pc::FaultCode::None:
      break;
    case pc::FaultCode::IndexEmpty:
      report(indexMember_, kNoOffset, "the page index has no pages");
      return false;
    default:
      report(indexMember_, kNoOffset, "the page index is missing or cannot be read");
      return false;
  }
  const std::string text =
      readMember(archive_, bookName_.view(), nuvra::PageIndex::kExtension).value_or("");
  bytesOf_[indexMember_] = text;
  std::map<std::string, uint16_t> seen;       // page name -> first entry
  std::map<std::string, uint16_t> seenLower;  // card member -> first entry
  for (uint16_t i = 0; i < index_.count(); ++i) {
    const nuvra::PageIndexEntry& e = index_.entry(i);
    const nuvra::PageIndexSource& s = index_.source(i);
    const std::string page(e.pageName.view());
    const std::string background(e.backgroundName.view());
    // The name in the entry is already cut to length, so the text as written has to be measured
    // instead.
    checkLongName(indexMember_, s.pageAt, text.substr(s.pageAt, s.pageLength), "page name");
    if (s.backgroundLength > 0)
      checkLongName(indexMember_, s.backgroundAt, text.substr(s.backgroundAt, s.backgroundLength),
                    "background name");
    // emplace keeps the first entry, so fresh is false when the same name comes again. Names that
    // differ only in case pass this test and fail the next: Intro and INTRO are two pages but one
    // card file. The else keeps an exact repeat from being told twice.
    if (auto [it, fresh] = seen.emplace(page, i); !fresh) {
      report(indexMember_, s.pageAt,
             "page " + utf8(page) +
                 " is in the index twice: the reader finds either one; "
                 "rename one of them");
    } else if (auto [low, freshLow] = seenLower.emplace(pc::asciiLowered(page), i); !freshLow) {
      report(indexMember_, s.pageAt,
             "warning: pages " + utf8(std::string(index_.entry(low->second).pageName.view())) +
                 " and " + utf8(page) + " share the card file " + memberName(page, kCardExtension) +
                 " (member names ignore case): rename one of them",
             true);
    }
    // A name can serve several pages, or be page and background at once. Loading it again would
    // put it into cardOrder_ twice and check it twice.
    if (!cards_.count(page)) loadCardInfo(page);
    if (!background.empty()) {
      backgroundOf_[page] = background;
      if (!cards_.count(background)) loadCardInfo(background);
      cards_[background].pagesUsingIt.push_back(page);
    }
    if (!cards_[page].exists)
      report(indexMember_, s.pageAt,
             "warning: page " + utf8(page) + " has no card file (it shows empty)", true);
    // The page has just been added to the list, so a size of 1 means this is the first to use the
    // background. Later pages do not repeat the warning.
    if (!background.empty() && !cards_[background].exists &&
        cards_[background].pagesUsingIt.size() == 1) {
      report(indexMember_, s.backgroundAt,
             "warning: background " + utf8(background) + " has no card file (it shows empty)",
             true);
    }
  }
  return true;
}

void Checker::readGlobal() {
  const pc::Loaded<nuvra::GlobalText> global = nuvra::readGlobalFile(archive_, bookName_.view());
  if (!global.fault.ok())
    report(globalMember_, kNoOffset, "the global file cannot be read: the reader refuses the book");
  // Whatever text came back is used even after a fault, so that the cards can still be checked.
  globalText_ = global.value.script;
  globalScript_ = blockLines(global.value.script, global.value.scriptLineStarts);
  // The whole member and not just the script, because offsets count from the member's start.
  bytesOf_[globalMember_] =
      readMember(archive_, bookName_.view(), nuvra::kGlobalExtension).value_or("");
}

// Makes the entry and its place in the order first, so a card without a member is still known by
// name. readIndex reports the absence where the index names it.
void Checker::loadCardInfo(const std::string& name) {
  CardInfo& card = cards_[name];
  card.name = name;
  card.member = memberName(name, kCardExtension);
  cardOrder_.push_back(name);
  const std::optional<std::string> bytes = readMember(archive_, name, kCardExtension);
  card.exists = bytes.has_value();
  if (!bytes) return;
  bytesOf_[card.member] = *bytes;
  // The reader's own loader reads the card; the recorder sees what it reads.
  card.area = std::make_unique<rqm::View>(nullptr, vistel::Point{0, 0}, kCardSize);
  card.card = std::make_unique<nuvra::Card>(card.area.get());
  CardRecorder recorder(card.member, problems_);
  const int16_t valid = nuvra::loadCard(*card.card, name.c_str(), archive_, &recorder);
  // Taken over even when the card does not load, so the holders read before the fault are checked
  // too.
  card.holders = std::move(recorder.holders);
  if (valid == 0) {
    card.loads = false;
    report(card.member, card.card->loadFault.offset,
           "the card does not load: " + cardFaultText(card.card->loadFault, *bytes));
  }
}

void Checker::checkLongName(const std::string& member, uint32_t at, std::string_view name,
                            std::string_view what) {
  if (name.size() > kMaxName) {
    report(member, at,
           std::string(what) + " " + utf8(name) + " is longer than 8 characters (only " +
               utf8(name.substr(0, kMaxName)) + " counts)");
  }
}

// Collects the handlers a message from this holder can meet: the book's, the card's, the object's
// own and, for a page, its background's. Object names come from the cards alone. A null object
// stands for the card's own script.
Chain Checker::chainFor(const CardInfo& card, bool isBackground, const Holder* object) {
  Chain chain;
  auto addLabels = [&chain](const nuvra::ScriptObject& holder) {
    for (const std::string& l : labelsOf(holder.text))
      chain.handlers.insert(l);
  };
  auto addCard = [&](const CardInfo& c) {
    // A name without a card member has no Card and adds nothing.
    if (!c.card) return;
    addLabels(*c.card);
    for (const Holder& h : c.holders) {
      if (!h.isCard) chain.objects.insert(std::string(h.object->name.view()));
    }
  };
  for (const std::string& l : labelsOf(globalText_))
    chain.handlers.insert(l);
  addCard(card);
  if (object != nullptr) addLabels(*object->object);
  if (!isBackground) {
    auto b = backgroundOf_.find(card.name);
    if (b != backgroundOf_.end() && cards_.count(b->second)) addCard(cards_[b->second]);
  } else {
    // An object of a background passes through whichever page shows it; the
    // background's own lines do not.
    for (const std::string& page : card.pagesUsingIt) {
      // The pages are taken together: a command on a background object counts as handled if at
      // least one of the pages showing it has the handler, and object names are accepted in the
      // same way.
      const CardInfo& p = cards_[page];
      for (const Holder& h : p.holders) {
        if (!h.isCard) chain.objects.insert(std::string(h.object->name.view()));
      }
      if (object != nullptr && p.card) addLabels(*p.card);
    }
  }
  return chain;
}

// Arguments are numbered from 1 and the first null ends them; the command word is not counted.
int argumentCount(const nuvra::CommandTokens& tokens) {
  int n = 0;
  while (tokens.argument(n + 1) != nullptr)
    ++n;
  return n;
}

// A number as the interpreter reads it: optional blanks and sign, digits.
std::optional<long> decimalValue(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, kDecimalBase);
  // Fails only when no digits were read at all. "12ab" gives 12, since strtol stops at the first
  // character that does not belong.
  if (end == text) return std::nullopt;
  return value;
}

// isTime marks the delay of a timer, where a value that wraps to 0 or below has an effect of its
// own to warn about.
void Checker::checkNumber(const std::string& member, uint32_t at, const std::string& line,
                          const char* argument, bool isTime) {
  const char* digits = argument;
  const std::optional<long> value = decimalValue(digits);
  if (!value) {
    report(member, at,
           utf8(line) + ": " + utf8(argument) + " is not a number: the reader takes it as 0");
    return;
  }
  if (*value < INT16_MIN || *value > INT16_MAX) {
    // Keeps the low 16 bits and reads them as signed: 40000 becomes 40000 - 65536 = -25536, and
    // 65536 becomes 0.
    const auto wrapped = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(*value)));
    report(member, at,
           "warning: " + utf8(line) + ": " + utf8(argument) +
               " is beyond 16 bits: the reader takes " + std::to_string(wrapped) +
               " (numbers go from -32768 to 32767)" +
               (isTime && wrapped <= 0 ? ", so the time counts as 0 and removes the timers" : ""),
           true);
  }
}

// Checks one message as if it were sent down the chain, and notes in links where it leads. It asks
// first who handles the word, then whether there are enough arguments, then what they name; each
// of the first two can end the check. A message carried inside another comes back through this
// same method.
void Checker::checkMessage(const std::string& member, uint32_t at, const std::string& message,
                           const Chain& chain, Links& links, bool asTarget) {
  // Hands the tokens to freeTokens on each way out, of which there are several below.
  std::unique_ptr<nuvra::CommandTokens, void (*)(nuvra::CommandTokens*)> tokens(
      nuvra::tokenize(message.c_str()), nuvra::freeTokens);
  if (!tokens || tokens->token[0] == nullptr) return;
  const std::string word = tokens->token[0];
  // Noted before the returns, so that a word counts as sent whoever handles it; checkEvents
  // depends on that.
  sentWords_.insert(word);
  // "@click" is always handled by the holder it is sent to.
  if (word == nuvra::events::kClick) return;
  // Arguments and links are left alone here, because the handler decides what happens, and its own
  // lines are checked as part of its script.
  if (chain.handlers.count(word) != 0) return;  // a handler of the book's own
  const nuvra::Word* w = nuvra::findWord(word);
  const int count = argumentCount(*tokens);
  const std::string what = asTarget ? "the hot word's message " : "";
  if (w == nullptr) {
    std::vector<std::string_view> words;
    for (const nuvra::Word& v : nuvra::kVocabulary)
      words.push_back(v.word);
    report(member, at,
           what + utf8(word) + ": nothing in the chain handles this command" +
               didYouMean(nearest(word, words)));
    return;
  }
  // Ends the check, so the tests below can count on the arguments that the word needs.
  if (count < w->needed) {
    if (w->shortIsUnknown) {
      report(member, at,
             what + utf8(word) + ": nothing in the chain handles this command without its page");
    } else {
      report(member, at,
             utf8(message) + ": " + word + " needs " + std::to_string(w->needed) + " argument" +
                 (w->needed > 1 ? "s" : "") + ": with " + std::to_string(count) +
                 " it does nothing");
    }
    return;
  }
  const char* a1 = tokens->argument(1);
  for (int i = 1; i <= count; ++i) {
    // Bit i stands for argument i, so bit 0 is not used: a mask of 6, binary 110, marks arguments
    // 1 and 2 as numbers.
    if ((w->numbers & (1 << i)) == 0) continue;
    const char* a = tokens->argument(i);
    // "move" takes +n and -n as steps.
    if (w->command == nuvra::Command::Move && (a[0] == '+' || a[0] == '-')) ++a;
    checkNumber(member, at, message, a, w->command == nuvra::Command::Timer && i == 1);
  }
  // A time of 0 asks for no message, as it removes the timers. Any other time with nothing after
  // it has nothing to send. Text that is not a number counts as 0 here.
  if (w->command == nuvra::Command::Timer && count == 1 && decimalValue(a1).value_or(0) != 0) {
    report(member, at, utf8(message) + ": timer needs a message after the time: it does nothing");
  }
  if (w->first == nuvra::Argument::Page) {
    checkLongName(member, at, a1, "page name");
    if (index_.find(nuvra::PageName(a1).view()) == nuvra::PageIndex::kNoPage)
      report(member, at, word + " " + utf8(a1) + ": no such page in the page index");
    // Entered under the cut name and even when the page does not exist; checkReachable drops what
    // the index cannot find.
    links.pages.insert(std::string(nuvra::PageName(a1).view()));
  }
  if (w->first == nuvra::Argument::Object && a1 != nullptr && chain.checkObjects) {
    checkLongName(member, at, a1, "object name");
    if (chain.objects.count(std::string(nuvra::PageName(a1).view())) == 0)
      report(member, at, word + " " + utf8(a1) + ": no such object on the page or its background");
  }
  switch (w->command) {
    case nuvra::Command::Help:
      links.help = true;
      if (index_.find(nuvra::kHelpPage) == nuvra::PageIndex::kNoPage)
        report(member, at, word + ": the index has no page help: add one");
      break;
    case nuvra::Command::GoNext:
      links.next = true;
      break;
    case nuvra::Command::GoPrev:
      links.previous = true;
      break;
    case nuvra::Command::GoFirst:
      links.first = true;
      break;
    // The message goes to a named object and not down this chain, so just its first word is noted:
    // "blink 3" counts as blink.
    case nuvra::Command::Send:
      if (const char* sent = tokens->argument(2)) {
        const std::string_view m(sent);
        sentWords_.insert(std::string(m.substr(0, m.find_first_of(" \t"))));
      }
      break;
    default:
      break;
  }
  // Messages that a wait, a timer or pass sends to the same chain.
  if (w->message > 0) {
    const char* sent = tokens->argument(w->message);
    const bool endsWait = w->command == nuvra::Command::Forward && std::strcmp(sent, "0") == 0;
    if (sent != nullptr && *sent != '\0' && !endsWait)
      checkMessage(member, at, sent, chain, links, false);
  }
}

// Passes over blank lines and those starting with an apostrophe, sets event labels aside and
// checks the rest as messages.
void Checker::checkScript(const std::string& member, const std::vector<BlockLine>& script,
                          const Chain& chain, Links& links) {
  for (const BlockLine& l : script) {
    const size_t start = l.text.find_first_not_of(" \t");
    if (start == std::string::npos || l.text[start] == '\'') continue;
    // Moves past the indent, so that a problem is placed on the command itself.
    const uint32_t at = l.at + static_cast<uint32_t>(start);
    if (l.text[start] == ':') {
      if (start == 0 && l.text.size() > 1 && l.text[1] == '@') {
        // Takes the word behind the colon. In ":@open x" the blank is at 6, so 6 - 1 = 5
        // characters give "@open"; without a blank the length runs past the end and takes the rest
        // of the line.
        const std::string label = l.text.substr(1, l.text.find_first_of(" \t") - 1);
        // Stored without a message, because whether something sends this word is not known until
        // the last card has been checked.
        eventLabels_.push_back({Problem{member, at, "", true}, label});
      }
      continue;
    }
    checkMessage(member, at, l.text.substr(start), chain, links, false);
  }
}

// Puts into words the fault that the picture object carries; nothing is decoded again here.
void Checker::checkPicture(const CardInfo& card, const Holder& h) {
  auto* picture = dynamic_cast<nuvra::PictureObject*>(h.object);
  if (picture == nullptr || h.pictureAt == kNoOffset) return;
  const pc::Fault& f = picture->pictureFault;
  const std::string& pcx = f.member;
  const uint32_t at = h.pictureAt;
  const std::string name = utf8(pc::asciiLowered(pcx));
  // A picture that is present but faulty still counts as read, or checkUnreadMembers would advise
  // leaving it out of the book.
  if (f.code != pc::FaultCode::PictureMissing) picturesRead_.insert(pc::asciiLowered(pcx));
  checkLongName(card.member, at, h.pictureToken, "picture name");
  switch (f.code) {
    case pc::FaultCode::None:
      break;
    case pc::FaultCode::PictureMissing:
      report(card.member, at, "picture " + name + " is not in the book");
      break;
    case pc::FaultCode::PictureNotFourPlanes:
    case pc::FaultCode::PictureNotOneBit:
      report(card.member, at,
             "picture " + name +
                 " is not a 16-colour picture of 4 planes of 1 bit: the reader "
                 "shows it as stripes; save it as a 16-colour PCX");
      break;
    case pc::FaultCode::PictureOtherPalette:
      report(card.member, at,
             "warning: picture " + name +
                 " has colours other than the reader's 16: it shows in "
                 "the reader's colours",
             true);
      break;
    case pc::FaultCode::PictureCutShort:
      report(card.member, at,
             "warning: picture " + name + " ends before its last row: the rest shows white", true);
      break;
    default:
      report(card.member, at, "picture " + name + " does not decode");
      break;
  }
}

std::string fontName(const vistel::Font* font) {
  if (font == vistel::dosVgaFont()) return "F1 (DOS VGA)";
  if (font == vistel::sysVga28Font()) return "F2 (the large font)";
  return "F0 (sys vga 14)";
}

// Walks through the tags in order, then turns to the hot words, the font and the fit. An object
// without text is skipped.
void Checker::checkText(const CardInfo& card, const Holder& h, const Chain& chain) {
  if (h.isCard || h.text.empty()) return;
  const std::string& member = card.member;
  // Positions in the joined text differ from those in the member, so they are mapped back through
  // the recorded line starts.
  auto placeOf = [&h](size_t t) { return blockOffset(h.text, h.textStarts, t); };
  // The markup, as drawing reads it.
  bool marked = false;
  size_t openedAt = 0;
  for (const nuvra::MarkupTag& tag : nuvra::markupTags(h.text.c_str())) {
    const uint32_t at = placeOf(tag.at);
    if (!tag.closed) {
      report(member, at,
             "a tag without its closing backslash: the rest of the text does not "
             "show; end the tag with \\");
      continue;
    }
    switch (tag.kind) {
      case nuvra::hyper_markup::kLinkTag:
      case nuvra::hyper_markup::kMarkTag:
        if (tag.kind == nuvra::hyper_markup::kMarkTag && !tag.rest.empty()) {
          // What follows is read wrongly from here on: one message says it.
          report(member, at,
                 "the words " + utf8(tag.rest) +
                     " are inside the tag \\;...\\ and do not show: "
                     "write \\;\\" +
                     utf8(tag.rest) + "\\.\\");
          // Leaves out the rest of the tags and the fit, which would only repeat this mistake in
          // other words. The hot words are still checked, because checkReachable needs their
          // links.
          return checkHotWords(card, h, chain);
        }
        marked = true;
        // Moves with each opening tag, so the last one left open is the one reported.
        openedAt = tag.at;
        break;
      case nuvra::hyper_markup::kEndTag:
        if (!tag.rest.empty()) {
          report(member, at,
                 "the words " + utf8(tag.rest) +
                     " are inside the tag \\.\\ and do not show: "
                     "write \\.\\" +
                     utf8(tag.rest));
          return checkHotWords(card, h, chain);
        }
        marked = false;
        break;
      default:
        report(member, at,
               "warning: the tag \\" + utf8(std::string(1, tag.kind) + tag.rest) +
                   "\\ does nothing and does not show: tags begin with :, ; or .",
               true);
        break;
    }
  }
  if (marked)
    report(member, placeOf(openedAt),
           "marked words that never end: the rest of the text is marked; end them with \\.\\");
  checkHotWords(card, h, chain);
  checkFontAndFit(card, h);
}

// Hot words send their targets to the object, as a click does.
void Checker::checkHotWords(const CardInfo& card, const Holder& h, const Chain& chain) {
  const std::string& member = card.member;
  auto placeOf = [&h](size_t t) { return blockOffset(h.text, h.textStarts, t); };
  nuvra::HyperText& text = h.object->text;
  const int16_t count = nuvra::hotWordCount(text);
  std::vector<size_t> linkAt;
  // The reader gives targets by number and not by place. The places are found by looking for each
  // backslash followed by a colon, the nth of them standing for the nth hot word.
  for (size_t i = 0; i + 1 < h.text.size(); ++i) {
    if (h.text[i] == '\\' && h.text[i + 1] == ':') linkAt.push_back(i);
  }
  // Looked up again because card is const here; it is the same entry that checkCard is working on,
  // and script and hot words add to the same links.
  Links& links = cards_[card.name].links;
  for (int16_t n = 1; n <= count; ++n) {
    char target[kTargetCapacity] = {};
    nuvra::hotWordTarget(text, n, target, sizeof target);
    // Hot words count from 1 and the vector from 0. If the reader counts more words than the scan
    // found, the start of the text is reported.
    const uint32_t at = placeOf(n - 1 < static_cast<int16_t>(linkAt.size()) ? linkAt[n - 1] : 0);
    checkMessage(member, at, target, chain, links, true);
  }
}

// Characters the font does not draw, and lines the object cannot show.
void Checker::checkFontAndFit(const CardInfo& card, const Holder& h) {
  const std::string& member = card.member;
  auto placeOf = [&h](size_t t) { return blockOffset(h.text, h.textStarts, t); };
  const vistel::Font* font = h.object->text.font;
  if (font == nullptr) return;
  if (dynamic_cast<nuvra::PictureObject*>(h.object) != nullptr) return;
  // Each missing character is told once per object, at the first place it occurs.
  std::set<uint8_t> told;
  for (size_t i = 0; i < h.text.size(); ++i) {
    if (h.text[i] == '\\') {
      // A doubled backslash is text and not a tag: i steps to the second one, which is then looked
      // up in the font like any other character.
      if (i + 1 < h.text.size() && h.text[i + 1] == '\\') {
        ++i;
      } else {
        const size_t close = h.text.find('\\', i + 1);
        // Stops on the closing backslash, which the loop's ++i then passes. A tag that never
        // closes ends the scan, since nothing after it shows.
        i = close == std::string::npos ? h.text.size() : close;
        continue;
      }
    }
    const auto c = static_cast<uint8_t>(h.text[i]);
    if (c == '\n' || told.count(c)) continue;
    if (font->glyphFor(c).advance == vistel::font_layout::kMissingGlyph) {
      told.insert(c);
      report(member, placeOf(i),
             "the font " + fontName(font) + " has no character " + utf8(std::string(1, char(c))) +
                 " (code " + std::to_string(c) +
                 "): it leaves a gap of 255 pixels; use another "
                 "character or font");
    }
  }
  const nuvra::TextFit fit = nuvra::textFit(*h.object);
  // With 7 lines laid out and room for 5, the last 2 would not be seen.
  if (fit.laidOut > fit.shown) {
    report(member, h.at,
           "the text takes " + std::to_string(fit.laidOut) + " lines and the object shows " +
               std::to_string(fit.shown) + ": make it taller (D) or the text shorter");
  }
}

void Checker::checkPlace(const CardInfo& card, const Holder& h) {
  if (h.isCard) return;
  const vistel::Point o = h.object->origin;
  const vistel::Point s = h.object->size;
  // An object without a name is called by its type letter in the messages.
  const std::string name =
      h.object->name.empty() ? std::string(1, h.object->typeLetter()) : utf8(h.object->name.view());
  // Wholly outside means starting at or past the far edge, or ending at or before 0. At x = 610
  // nothing shows, and neither does an object 40 wide at x = -40, which ends at 0.
  const bool outside = o.x >= kCardSize.x || o.y >= kCardSize.y || o.x + s.x <= 0 || o.y + s.y <= 0;
  // An edge that just touches the card's is still inside: 590 + 20 = 610 fits, while 600 + 20 =
  // 620 is cut by 10.
  const bool cut = o.x < 0 || o.y < 0 || o.x + s.x > kCardSize.x || o.y + s.y > kCardSize.y;
  const std::string where = " (at " + std::to_string(o.x) + "," + std::to_string(o.y) + ", " +
                            std::to_string(s.x) + " x " + std::to_string(s.y) + "; the card is " +
                            std::to_string(kCardSize.x) + " x " + std::to_string(kCardSize.y) + ")";
  if (outside) {
    report(card.member, h.at,
           "object " + name + " lies outside its card" + where +
               ": it never shows; move it with @<x>,<y>");
  } else if (cut) {
    report(card.member, h.at,
           "warning: object " + name + " reaches past its card's edge" + where + ": it is cut",
           true);
  }
}

// Takes the holders one by one, card and objects alike. Scripts and hot words fill card.links on
// the way, which checkReachable reads later.
void Checker::checkCard(CardInfo& card, bool isBackground) {
  if (!card.exists || !card.card) return;
  std::map<std::string, const Holder*> named;
  for (const Holder& h : card.holders) {
    const bool isObject = !h.isCard;
    // Built anew for each holder, because the handlers of one object are not in the chain of
    // another.
    const Chain chain = chainFor(card, isBackground, isObject ? &h : nullptr);
    checkScript(card.member, h.script, chain, card.links);
    if (!isObject) continue;
    checkPicture(card, h);
    checkText(card, h, chain);
    checkPlace(card, h);
    const std::string name(h.object->name.view());
    if (name.empty()) continue;
    // Names are compared within one card, so a page and its background may use the same one
    // without a warning.
    if (auto [it, fresh] = named.emplace(name, &h); !fresh)
      report(card.member, h.at,
             "warning: a second object named " + utf8(name) +
                 " on this card: scripts reach only the first",
             true);
  }
}

// Handlers named like events that the reader never sends and no script sends.
void Checker::checkEvents() {
  // sentWords_ is complete at this point. Labels that are neither reader events nor sent by the
  // book get their message now and join the other problems.
  for (auto& [place, label] : eventLabels_) {
    if (nuvra::isReaderEvent(label) || sentWords_.count(label)) continue;
    place.message = "warning: handler " + utf8(label) +
                    " never runs: the reader sends no such event and nothing sends it" +
                    didYouMean(nearest(label, nuvra::kReaderEvents));
    problems_.push_back(place);
  }
}

// A letter's position in kGreyedLetters is its index in the card's greyed array. A null card greys
// nothing, so callers can pass the background of a page that has none.
bool greyed(const CardInfo* card, char letter) {
  if (card == nullptr || !card->card) return false;
  const char* at = std::strchr(nuvra::kGreyedLetters, letter);
  return at != nullptr && card->card->greyed[at - nuvra::kGreyedLetters];
}

void Checker::checkHelpPage() {
  if (index_.find(nuvra::kHelpPage) != nuvra::PageIndex::kNoPage) return;
  // F1 sends "help", which the book script may answer itself.
  const std::vector<std::string> bookHandlers = labelsOf(globalText_);
  if (std::find(bookHandlers.begin(), bookHandlers.end(), nuvra::commands::kHelp) !=
      bookHandlers.end())
    return;
  for (uint16_t i = 0; i < index_.count(); ++i) {
    const std::string page(index_.entry(i).pageName.view());
    const CardInfo* bg =
        backgroundOf_.count(page) ? &cards_[backgroundOf_[page]] : static_cast<CardInfo*>(nullptr);
    // Greying on either the page or its background is enough to switch the button off.
    if (greyed(&cards_[page], kHelpButton) || greyed(bg, kHelpButton)) continue;
    report(indexMember_, index_.source(i).pageAt,
           "warning: the index has no page help, so F1 and the help button on page " + utf8(page) +
               " say \"Pagina non trovata\": add a page help or grey the button "
               "with GR on the card",
           true);
    // One warning serves for the whole book: the remedy is the same, so the first page with a live
    // help button stands for the others.
    return;
  }
}

// Pages that neither the buttons nor any script or hot word lead to.
void Checker::checkReachable() {
  // Walks the book from its first page, with a list of pages still to visit. A page is marked as
  // it enters the list, so it is visited once and loops between pages come to an end. The index
  // must have at least one page, which readIndex has made sure of.
  const uint16_t count = index_.count();
  std::vector<bool> reached(count, false);
  std::vector<uint16_t> todo = {0};
  reached[0] = true;
  auto reach = [&](uint16_t i) {
    // The bound also drops the value that find returns for a page not in the index.
    if (i < count && !reached[i]) {
      reached[i] = true;
      todo.push_back(i);
    }
  };
  auto follow = [&](const Links& l, uint16_t from, bool buttons) {
    for (const std::string& p : l.pages)
      reach(index_.find(p));
    // Both directions wrap round. Of 5 pages, next from 4 is 5 % 5 = 0, and previous from 0 is (0
    // + 5 - 1) % 5 = 4; count is added first because -1 % 5 would give -1.
    if (l.next) reach(static_cast<uint16_t>((from + 1) % count));
    if (l.previous) reach(static_cast<uint16_t>((from + count - 1) % count));
    if (l.first) reach(0);
    if (l.help) reach(index_.find(nuvra::kHelpPage));
    static_cast<void>(buttons);
  };
  while (!todo.empty()) {
    const uint16_t i = todo.back();
    todo.pop_back();
    const std::string page(index_.entry(i).pageName.view());
    CardInfo* card = &cards_[page];
    CardInfo* bg = backgroundOf_.count(page) ? &cards_[backgroundOf_[page]] : nullptr;
    follow(card->links, i, true);
    // The background's commands start from the page being shown, so its links are followed anew
    // for each page.
    if (bg != nullptr) follow(bg->links, i, true);
    follow(globalLinks_, i, true);
    auto button = [&](char letter) { return !greyed(card, letter) && !greyed(bg, letter); };
    // The live buttons are written as Links, so that follow treats them like the commands of a
    // script.
    Links buttons;
    buttons.next = button(kNextButton);
    buttons.previous = button(kPreviousButton);
    buttons.first = button(kFirstButton);
    buttons.help = button(kHelpButton);
    follow(buttons, i, true);
  }
  for (uint16_t i = 0; i < count; ++i) {
    if (reached[i]) continue;
    const std::string page(index_.entry(i).pageName.view());
    report(indexMember_, index_.source(i).pageAt,
           "warning: nothing leads to page " + utf8(page) +
               ": the arrows there are greyed and no go, gosub or hot word names it",
           true);
  }
}

void Checker::checkUnreadMembers() {
  const BookDirectory directory = readBookDirectory(bookBytes_);
  // The damage was reported by checkContainer, and entries from such a directory are no ground for
  // advice.
  if (!directory.ok()) return;
  std::set<std::string> read = {memberName(bookName_.view(), nuvra::kVersionExtension),
                                memberName(bookName_.view(), nuvra::kGlobalExtension),
                                memberName(bookName_.view(), nuvra::PageIndex::kExtension)};
  // Cards without a member are in this list too; that changes nothing, as names are looked up from
  // the directory's side.
  for (const auto& [name, card] : cards_)
    read.insert(card.member);
  for (const std::string& p : picturesRead_)
    read.insert(utf8(p));
  for (const DirectoryEntry& e : directory.entries) {
    const std::optional<std::string> name = fileNameOfKey(e.key);
    if (!name || read.count(*name)) continue;
    report(*name, kNoOffset,
           "warning: the reader never reads this member: leave it out of the book", true);
  }
}

// Member by member, each from its start: the book file, its version, global
// file and index, the cards in the order the index names them, then the rest.
void Checker::finish() {
  std::map<std::string, size_t> order;
  // The size before the insertion is the next free rank, and a member already in the map keeps its
  // first one.
  for (const std::string& m : {bookFile_, memberName(bookName_.view(), nuvra::kVersionExtension),
                               globalMember_, indexMember_})
    order.emplace(m, order.size());
  for (const std::string& name : cardOrder_)
    order.emplace(memberName(name, kCardExtension), order.size());
  // Members that have no rank yet follow in the order their first problem was found.
  for (const Problem& p : problems_)
    order.emplace(p.member, order.size());
  // Being stable, the sort leaves problems at the same place in the order they were found.
  std::stable_sort(problems_.begin(), problems_.end(),
                   [&order](const Problem& a, const Problem& b) {
                     if (a.member != b.member) return order[a.member] < order[b.member];
                     // Offsets are raised by one to keep 0 for problems without a place, which
                     // then come before one at the very first byte.
                     const uint32_t x = a.offset == kNoOffset ? 0 : a.offset + 1;
                     const uint32_t y = b.offset == kNoOffset ? 0 : b.offset + 1;
                     return x < y;
                   });
  for (Problem& p : problems_) {
    // The fault is just a carrier here: locate works out line and column for its offset from the
    // member's text. For members whose bytes were not kept, such as the book file, both stay as
    // makeFault left them.
    pc::Fault place = pc::makeFault(pc::FaultCode::None, p.offset);
    auto bytes = bytesOf_.find(p.member);
    if (bytes != bytesOf_.end()) pc::locate(place, bytes->second);
    out_.push_back({p.member, place.line, place.column, p.message, p.warning});
  }
}

void Checker::run(const std::string& bookPath) {
  // Has to live until run ends, because openTheBook changes the working directory.
  const rqm::DirSaver saved;
  // The fonts the window system gives objects that name none.
  const vistel::Font* defaultFont = vistel::driver.defaultFont;
  // Set before any card is loaded and just when none is there. The earlier value, null included,
  // is put back at the end.
  if (defaultFont == nullptr) vistel::driver.defaultFont = vistel::sysVga14Font();
  if (openTheBook(bookPath)) {
    checkContainer();
    // Past a version the reader refuses, the rest is still worth knowing.
    if (checkBookName()) {
      checkVersion();
      readGlobal();
      if (readIndex()) {
        // The global script runs with the book's handlers alone, without those of any card.
        Chain bookChain;
        for (const std::string& l : labelsOf(globalText_))
          bookChain.handlers.insert(l);
        bookChain.checkObjects = false;
        checkScript(globalMember_, globalScript_, bookChain, globalLinks_);
        for (const std::string& name : cardOrder_) {
          CardInfo& card = cards_[name];
          // A card counts as a background when pages use it as one and the index does not also
          // list it as a page; a card that is both is checked as a page.
          checkCard(card,
                    !card.pagesUsingIt.empty() && index_.find(name) == nuvra::PageIndex::kNoPage);
        }
        checkEvents();
        checkHelpPage();
        checkReachable();
        checkUnreadMembers();
      }
    }
  }
  // Reached after a failed opening too. The cards are cleared while the archive is still open, and
  // the global pointer is dropped before the archive it refers to is closed.
  for (auto& [name, card] : cards_) {
    if (card.card) nuvra::clearCard(*card.card);
  }
  nuvra::contentState.currentBookArchive = nullptr;
  nuvra::closeArchive(archive_);
  vistel::driver.defaultFont = defaultFont;
  // Needs just the collected problems and the kept bytes, so it can run after the book is closed.
  finish();
  cards_.clear();
}

}  // namespace

std::vector<BookProblem> checkBook(const std::string& bookPath) {
  std::vector<BookProblem> problems;
  // The Checker keeps a reference to problems and fills it at the end of run, so the vector has to
  // exist before it.
  Checker(problems).run(bookPath);
  return problems;
}

}  // namespace nuvrabook
