/*
 * Edits a book's source in memory, one undoable step at a time. An edit first checks whether it
 * applies, then calls begin, which copies the whole state to the undo list, and only then changes
 * anything; a refused edit returns false and leaves the history alone. Pages are counted through
 * source().pages() and objects through objectRecords(), so both numbers have to be turned into
 * line or record positions before use. With no object selected, property and script edits go to
 * the card itself.
 */
#include "tools/book_edit.h"

#include <algorithm>

#include "content/card_file.h"
#include "platform/ascii.h"
#include "tools/member_name.h"

namespace nuvrabook {
namespace {

using namespace nuvra::card_file;

constexpr std::string_view kNewPagePrefix = "pagina";
constexpr int16_t kDuplicateOffset = 8;
constexpr size_t kMaxNameLength = 8;

std::string pair(int a, int b) {
  return std::to_string(a) + "," + std::to_string(b);
}

// The name for a copy of an object named name: the name cut to leave room
// for the first number that no object of the card is named with, as the
// reader finds objects by name.
std::string copyName(const SourceCard& card, std::string_view name) {
  // Case is ignored, so an object "Lamp2" also takes "lamp2"; card records and objects without a
  // name take nothing.
  const auto taken = [&card](std::string_view candidate) {
    return std::any_of(card.records.begin(), card.records.end(), [&](const SourceRecord& r) {
      const auto other = r.value(kNameProperty);
      return r.kind == SourceRecord::Kind::Object && other &&
             pc::equalIgnoringAsciiCase(*other, candidate);
    });
  };
  for (int n = 2;; ++n) {
    const std::string number = std::to_string(n);
    // The number is added, and cuts the name only when the two together pass 8 characters: "lamp"
    // becomes "lamp2", "picture1" becomes "picture2", and once n is 10, "pictur10".
    const std::string candidate =
        std::string(name.substr(0, kMaxNameLength - number.size())) + number;
    if (!taken(candidate)) return candidate;
  }
}

}  // namespace

// Makes width and height at least 1, even for a reversed rectangle, then moves the corner so that
// at least one column and one row stay on the page. An x from -300 to -200 has width 100, so x
// becomes 1 - 100 = -99 and the right edge 1.
vistel::Rect clampToPage(const vistel::Rect& r) {
  const int w = std::clamp(r.x2 - r.x1, 1, static_cast<int>(kMaxCoordinate));
  const int h = std::clamp(r.y2 - r.y1, 1, static_cast<int>(kMaxCoordinate));
  const int x = std::clamp(static_cast<int>(r.x1), 1 - w, kPageWidth - 1);
  const int y = std::clamp(static_cast<int>(r.y1), 1 - h, kPageHeight - 1);
  // x + w stays inside 16 bits: x is at most 609 and w at most 32767 would
  // not, so the right edge is cut there; the size token holds w itself.
  return vistel::Rect{static_cast<int16_t>(x), static_cast<int16_t>(y),
                      static_cast<int16_t>(std::min(x + w, static_cast<int>(kMaxCoordinate))),
                      static_cast<int16_t>(std::min(y + h, static_cast<int>(kMaxCoordinate)))};
}

bool isValidPageName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxNameLength &&
         std::all_of(name.begin(), name.end(), isMemberNameChar);
}

BookEdit::BookEdit(BookSource source) {
  state_.source = std::move(source);
}

std::vector<std::string> BookEdit::pageNames() const {
  std::vector<std::string> out;
  for (size_t line : source().pages())
    out.push_back(source().index.lines[line].page);
  return out;
}

std::string BookEdit::pageName() const {
  const std::vector<size_t> pages = source().pages();
  return state_.page < pages.size() ? source().index.lines[pages[state_.page]].page : "";
}

std::string BookEdit::backgroundName() const {
  const std::vector<size_t> pages = source().pages();
  return state_.page < pages.size() ? source().index.lines[pages[state_.page]].background : "";
}

const SourceCard* BookEdit::pageCard() const {
  return source().card(pageName());
}

const SourceCard* BookEdit::backgroundCard() const {
  const std::string name = backgroundName();
  return name.empty() ? nullptr : source().card(name);
}

// Null also for a card the index names but the source does not hold, which is why edits test for
// null before readable(); cardToEdit makes such a card.
const SourceCard* BookEdit::editedCard() const {
  return state_.background ? backgroundCard() : pageCard();
}

SourceCard* BookEdit::editedCard() {
  return const_cast<SourceCard*>(static_cast<const BookEdit*>(this)->editedCard());
}

size_t BookEdit::objectCount(bool background) const {
  const SourceCard* card = background ? backgroundCard() : pageCard();
  return card != nullptr ? card->objectRecords().size() : 0;
}

// The index counts objects alone: with records card, object, card, object, index 1 is record 3.
// Null when the selection is on the card not being edited or past its objects, so a caller that
// got a record may use objects[index] without a further test.
const SourceRecord* BookEdit::selectedRecord() const {
  const Selection& s = state_.selection;
  if (!s.any() || s.background != state_.background) return nullptr;
  const SourceCard* card = editedCard();
  if (card == nullptr) return nullptr;
  const std::vector<size_t> objects = card->objectRecords();
  return static_cast<size_t>(s.index) < objects.size() ? &card->records[objects[s.index]] : nullptr;
}

SourceRecord* BookEdit::selectedRecord() {
  return const_cast<SourceRecord*>(static_cast<const BookEdit*>(this)->selectedRecord());
}

const SourceRecord* BookEdit::cardRecord() const {
  const SourceCard* card = editedCard();
  if (card == nullptr) return nullptr;
  // Card records apply in turn: the last one has the last word.
  for (auto it = card->records.rbegin(); it != card->records.rend(); ++it) {
    if (it->kind == SourceRecord::Kind::Card) return &*it;
  }
  return nullptr;
}

// Call after begin, or a card made here would be in the undo copy too. The reference holds only
// until the list of cards changes.
SourceCard& BookEdit::cardToEdit() {
  if (SourceCard* card = editedCard()) return *card;
  SourceCard card;
  card.name = state_.background ? backgroundName() : pageName();
  source().cards.push_back(std::move(card));
  return source().cards.back();
}

// Picks the last card record, the one cardRecord reads, as an edit to an earlier one could be
// overruled. A new record goes in front; selection indexes stay right, as they count objects only.
SourceRecord& BookEdit::cardRecordToEdit() {
  SourceCard& card = cardToEdit();
  for (auto it = card.records.rbegin(); it != card.records.rend(); ++it) {
    if (it->kind == SourceRecord::Kind::Card) return *it;
  }
  SourceRecord record;
  record.kind = SourceRecord::Kind::Card;
  record.changed = true;
  card.records.insert(card.records.begin(), std::move(record));
  return card.records.front();
}

// An index past the objects of its card becomes no selection. A valid one also switches editing to
// the card it lies on, since selectedRecord ignores a selection on the other.
void BookEdit::select(Selection selection) {
  if (selection.any() && selection.index >= static_cast<int>(objectCount(selection.background)))
    selection = Selection{};
  if (selection.any()) state_.background = selection.background;
  state_.selection = selection;
}

// Drops the selection, as its index would pick some unrelated object on the new card. Takes no
// undo step.
bool BookEdit::showPage(size_t page) {
  if (page >= source().pages().size()) return false;
  state_.page = page;
  state_.background = false;
  state_.selection = Selection{};
  return true;
}

bool BookEdit::editBackground(bool background) {
  if (background && backgroundName().empty()) return false;
  state_.background = background;
  state_.selection = Selection{};
  return true;
}

// Has to run before the first change, as this copy is what undo brings back. A new edit drops the
// redo list, whose states do not contain it.
void BookEdit::begin() {
  undo_.push_back(state_);
  redo_.clear();
  modified_ = true;
}

// Writes only what differs from before. Going from 10,10-60,40 to 14,10-64,40 keeps width 50 and
// height 30, so the position becomes "14,10" and the size property stays untouched. A request that
// clamping turns back into before takes no undo step.
bool BookEdit::setBounds(const vistel::Rect& before, const vistel::Rect& requested) {
  if (selectedRecord() == nullptr || !editedCard()->readable()) return false;
  const vistel::Rect after = clampToPage(requested);
  const bool moved = after.x1 != before.x1 || after.y1 != before.y1;
  const int w = std::clamp(requested.x2 - requested.x1, 1, static_cast<int>(kMaxCoordinate));
  const int h = std::clamp(requested.y2 - requested.y1, 1, static_cast<int>(kMaxCoordinate));
  const bool resized = w != before.x2 - before.x1 || h != before.y2 - before.y1;
  if (!moved && !resized) return false;
  begin();
  SourceRecord& record = *selectedRecord();
  if (moved) record.set(kPositionProperty, pair(after.x1, after.y1));
  if (resized) record.set(kSizeProperty, pair(w, h));
  return true;
}

bool BookEdit::setProperty(char letter, std::optional<std::string_view> value) {
  if (selectedRecord() == nullptr) return setCardProperty(letter, value);
  if (!editedCard()->readable()) return false;
  // An equal value, or nullopt for a property the record lacks, takes no undo step;
  // kGreyedProperty is set even when value() gives the same.
  if (selectedRecord()->value(letter) == value && !(letter == kGreyedProperty)) return false;
  begin();
  selectedRecord()->set(letter, value);
  return true;
}

bool BookEdit::setCardProperty(char letter, std::optional<std::string_view> value) {
  if (editedCard() != nullptr && !editedCard()->readable()) return false;
  // Tested before begin because cardRecordToEdit may make a card, which takes its name from the
  // page or background.
  if (state_.background ? backgroundName().empty() : pageName().empty()) return false;
  begin();
  cardRecordToEdit().set(letter, value);
  return true;
}

// Makes one undo step of all changes, applied in order, so of two for the same letter the later is
// set last.
bool BookEdit::setProperties(
    const std::vector<std::pair<char, std::optional<std::string>>>& changes) {
  if (changes.empty() || (editedCard() != nullptr && !editedCard()->readable())) return false;
  if (state_.background ? backgroundName().empty() : pageName().empty()) return false;
  begin();
  SourceRecord& record = selectedRecord() != nullptr ? *selectedRecord() : cardRecordToEdit();
  for (const auto& [letter, value] : changes)
    record.set(letter, value ? std::optional<std::string_view>(*value) : std::nullopt);
  return true;
}

// An empty name takes the background away. Only the index line changes; a name without a card gets
// one at the first edit there, through cardToEdit.
bool BookEdit::setBackground(std::string_view name) {
  if (pageName().empty() || name == backgroundName() || (!name.empty() && !isValidPageName(name)))
    return false;
  begin();
  IndexLine& line = source().index.lines[source().pages()[state_.page]];
  line.background = std::string(name);
  line.changed = true;
  state_.background = false;
  state_.selection = Selection{};
  return true;
}

bool BookEdit::setText(std::string_view text) {
  SourceRecord* record = selectedRecord();
  if (record == nullptr || !editedCard()->readable() || record->text == text) return false;
  begin();
  selectedRecord()->setText(text);
  return true;
}

bool BookEdit::setScript(std::string_view script) {
  SourceRecord* record = selectedRecord();
  if (record == nullptr) return setCardScript(script);
  if (!editedCard()->readable() || record->script == script) return false;
  begin();
  selectedRecord()->setScript(script);
  return true;
}

bool BookEdit::setCardScript(std::string_view script) {
  if (editedCard() != nullptr && !editedCard()->readable()) return false;
  const SourceRecord* card = cardRecord();
  if (card != nullptr && card->script == script) return false;
  begin();
  cardRecordToEdit().setScript(script);
  return true;
}

bool BookEdit::addObject(char type, std::vector<std::string> tokens) {
  if (editedCard() != nullptr && !editedCard()->readable()) return false;
  if (state_.background && backgroundName().empty()) return false;
  begin();
  SourceCard& card = cardToEdit();
  SourceRecord record = makeObjectRecord(type, std::move(tokens));
  // A blank line apart from the record before, as authors write them.
  if (!card.records.empty()) record.leading = card.lineEnd;
  card.records.push_back(std::move(record));
  // The record went to the end, so it is the last object: with three before it, 4 - 1 = 3.
  state_.selection =
      Selection{state_.background, static_cast<int>(card.objectRecords().size()) - 1};
  return true;
}

// The file name is tested first, so a taken one adds neither object nor file. The file is added
// after addObject has called begin, so one undo takes back both.
bool BookEdit::addPictureFile(const std::string& fileName, std::string bytes,
                              std::vector<std::string> tokens) {
  for (const SourceFile& file : source().others) {
    if (file.fileName == fileName) return false;
  }
  if (!addObject(nuvra::card_file::kPictureType, std::move(tokens))) return false;
  source().others.push_back({fileName, std::move(bytes)});
  return true;
}

bool BookEdit::deleteObject() {
  if (selectedRecord() == nullptr || !editedCard()->readable()) return false;
  begin();
  SourceCard& card = *editedCard();
  const std::vector<size_t> objects = card.objectRecords();
  card.records.erase(card.records.begin() +
                     static_cast<std::ptrdiff_t>(objects[state_.selection.index]));
  state_.selection = Selection{};
  return true;
}

// Swaps with the next object, not the next record, so a card record between them stays in place.
// With objects at records 1 and 3 and index 0, those two change places and the index becomes 1,
// still the same object.
bool BookEdit::bringForward() {
  if (selectedRecord() == nullptr || !editedCard()->readable()) return false;
  SourceCard& card = *editedCard();
  const std::vector<size_t> objects = card.objectRecords();
  const size_t n = static_cast<size_t>(state_.selection.index);
  if (n + 1 >= objects.size()) return false;
  begin();
  std::swap(editedCard()->records[objects[n]], editedCard()->records[objects[n + 1]]);
  ++state_.selection.index;
  return true;
}

bool BookEdit::sendBack() {
  if (selectedRecord() == nullptr || !editedCard()->readable() || state_.selection.index == 0)
    return false;
  const std::vector<size_t> objects = editedCard()->objectRecords();
  const size_t n = static_cast<size_t>(state_.selection.index);
  begin();
  std::swap(editedCard()->records[objects[n]], editedCard()->records[objects[n - 1]]);
  --state_.selection.index;
  return true;
}

// Puts the copy right after its original, so stepping the index once selects it. The position
// comes from bounds, moved by 8 both ways and clamped (20,30 gives 28,38); the size property is
// copied as it stands.
bool BookEdit::duplicate(const vistel::Rect& bounds) {
  if (selectedRecord() == nullptr || !editedCard()->readable()) return false;
  begin();
  SourceCard& card = *editedCard();
  const std::vector<size_t> objects = card.objectRecords();
  const size_t at = objects[state_.selection.index];
  SourceRecord copy = card.records[at];
  copy.leading = card.lineEnd;
  const vistel::Rect moved =
      clampToPage(vistel::Rect{static_cast<int16_t>(bounds.x1 + kDuplicateOffset),
                               static_cast<int16_t>(bounds.y1 + kDuplicateOffset),
                               static_cast<int16_t>(bounds.x2 + kDuplicateOffset),
                               static_cast<int16_t>(bounds.y2 + kDuplicateOffset)});
  copy.set(kPositionProperty, pair(moved.x1, moved.y1));
  if (const auto name = copy.value(kNameProperty); name && !name->empty())
    copy.set(kNameProperty, copyName(card, *name));
  card.records.insert(card.records.begin() + static_cast<std::ptrdiff_t>(at + 1), std::move(copy));
  ++state_.selection.index;
  return true;
}

std::string BookEdit::newPageName() const {
  for (int n = 1;; ++n) {
    const std::string name = std::string(kNewPagePrefix) + std::to_string(n);
    if (!source().nameTaken(name)) return name;
  }
}

bool BookEdit::newPage(bool sameBackground) {
  const std::vector<size_t> pages = source().pages();
  begin();
  IndexLine line;
  line.page = newPageName();
  if (sameBackground) line.background = backgroundName();
  line.changed = true;
  // Right after the current page's line or, in a book without pages, after the last index line.
  const size_t at = pages.empty() ? source().index.lines.size() : pages[state_.page] + 1;
  source().index.lines.insert(source().index.lines.begin() + static_cast<std::ptrdiff_t>(at), line);
  // An empty card of its own, so that the page is whole in the book.
  SourceCard card;
  card.name = line.page;
  card.lineEnd = source().index.lineEnd;
  SourceRecord record;
  record.kind = SourceRecord::Kind::Card;
  record.changed = true;
  card.records.push_back(std::move(record));
  source().cards.push_back(std::move(card));
  // Has to follow the insertion, as showPage refuses a number past the pages there are.
  showPage(pages.empty() ? 0 : state_.page + 1);
  return true;
}

bool BookEdit::renamePage(std::string_view name) {
  const std::string old = pageName();
  if (!isValidPageName(name) || old.empty() || name == old || source().nameTaken(name))
    return false;
  // Another line naming the same card keeps it: the rename would split them.
  int uses = 0;
  for (const IndexLine& line : source().index.lines)
    uses += (line.page == old) + (line.background == old);
  // The page's own line counts as 1; a page that is also another's background gives 2 and keeps
  // its name.
  if (uses != 1) return false;
  begin();
  IndexLine& line = source().index.lines[source().pages()[state_.page]];
  line.page = std::string(name);
  line.changed = true;
  // Looked up by the old name, which the card still has. The old file goes on the removal list,
  // and the card loses its file name so that it is no longer tied to that file.
  if (SourceCard* card = source().card(old)) {
    if (!card->fileName.empty()) source().removedFiles.push_back(card->fileName);
    card->name = std::string(name);
    card->fileName.clear();
  }
  return true;
}

bool BookEdit::deletePage() {
  const std::vector<size_t> pages = source().pages();
  if (pages.size() < 2) return false;
  const std::string old = pageName();
  begin();
  source().index.lines.erase(source().index.lines.begin() +
                             static_cast<std::ptrdiff_t>(pages[state_.page]));
  // Asked after the line is gone, so that its own use does not count; a card that another line
  // names as page or background stays.
  const bool stillUsed =
      source().nameTaken(old) &&
      std::any_of(source().index.lines.begin(), source().index.lines.end(),
                  [&old](const IndexLine& l) { return l.page == old || l.background == old; });
  if (!stillUsed) {
    auto& cards = source().cards;
    const auto it = std::find_if(cards.begin(), cards.end(),
                                 [&old](const SourceCard& c) { return c.name == old; });
    if (it != cards.end()) {
      if (!it->fileName.empty()) source().removedFiles.push_back(it->fileName);
      cards.erase(it);
    }
  }
  // pages still holds the count from before: deleting the last of three pages gives min(2, 3 - 2)
  // = 1, the new last page, while deleting the first shows the one that moved up.
  showPage(std::min(state_.page, pages.size() - 2));
  return true;
}

bool BookEdit::movePage(int delta) {
  const std::vector<size_t> pages = source().pages();
  const long target = static_cast<long>(state_.page) + delta;
  if (target < 0 || target >= static_cast<long>(pages.size()) || delta == 0) return false;
  begin();
  std::vector<IndexLine>& lines = source().index.lines;
  // The page's line goes to the other's place, every line between moving by one.
  IndexLine moving = lines[pages[state_.page]];
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(pages[state_.page]));
  const std::vector<size_t> rest = source().pages();
  // rest lacks the moved page, and a move to the very end has no rest[target], so a forward move
  // goes behind the page before. In A B C D, moving A by 2 puts it after rest[1], C: B C A D.
  // Moving D by -2 puts it before rest[1], B: A D B C.
  const size_t at =
      delta > 0 ? rest[static_cast<size_t>(target) - 1] + 1 : rest[static_cast<size_t>(target)];
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(moving));
  const Selection keep = state_.selection;
  const bool background = state_.background;
  // The number follows the page, so the same card stays in view with its selection.
  state_.page = static_cast<size_t>(target);
  state_.background = background;
  state_.selection = keep;
  return true;
}

// Hands the current state to the redo list before replacing it. Counts as a modification, since
// the state just left may be the one saved last.
bool BookEdit::undo() {
  if (undo_.empty()) return false;
  redo_.push_back(std::move(state_));
  state_ = std::move(undo_.back());
  undo_.pop_back();
  modified_ = true;
  return true;
}

bool BookEdit::redo() {
  if (redo_.empty()) return false;
  undo_.push_back(std::move(state_));
  state_ = std::move(redo_.back());
  redo_.pop_back();
  modified_ = true;
  return true;
}

// Only a save that worked clears modified_; the undo list stays, so edits can still be taken back
// afterwards.
bool BookEdit::save(std::string& error) {
  if (!saveBookSource(source(), error)) return false;
  modified_ = false;
  return true;
}

}  // namespace nuvrabook
