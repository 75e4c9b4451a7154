/*
 * Checks the reader's state after a step and after a session, answering with a description of the
 * first problem found, or an empty string when all holds. The caller makes one object per session,
 * before the reader starts, because the descriptor count passed in is the baseline for later
 * counts. After a step the heap is looked at in any place; on the page, the files, timers, trail,
 * page, wait and buttons follow, and last the screen, compared with a full redraw. These checks
 * work on the global reader and the live pixels, so the screen is put back before they return.
 */
#include "reading_checks.h"
#include "graphics/driver_state.h"
#include "reader/app_state.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "content/card.h"
#include "content/card_file.h"
#include "graphics/draw_state.h"
#include "platform/heap.h"
#include "reader/bar_button.h"
#include "reader/input_catcher.h"
#include "reader/reader.h"
#include "reader/timers.h"
#include "support/globuf.h"
#include "testlib/open_descriptors.h"
#include "testlib/reading_state.h"
#include "tools/screen_shot.h"
#include "uibase/mouse_source.h"
#include "views/drawing.h"
#include "views/window_system.h"

namespace random_reading {
namespace {

constexpr size_t kScreenPixels = 640 * 480;

std::string named(const nuvra::PageName& name) {
  return "\"" + std::string(name.view()) + "\"";
}

// The ring holds count entries from oldest on, and nextSlot must lie just past them. With capacity
// 8, oldest 6 and count 4, the entries are in slots 6, 7, 0 and 1, and nextSlot must be 2.
// Capacity 0 is caught first, since the remainders would divide by it.
std::string trailProblem(const nuvra::Reader& r) {
  const nuvra::Trail& t = r.trail;
  if (t.capacity == 0 || (t.oldest + t.count) % t.capacity != t.nextSlot % t.capacity)
    return "the trail's ring does not add up";
  const nuvra::PageIndex& index = r.bookData.pageIndex;
  for (uint16_t i = 0; i < t.count; ++i) {
    const nuvra::TrailEntry& e = t.items[(t.oldest + i) % t.capacity];
    if (e.kind != nuvra::TrailGo && e.kind != nuvra::TrailGosub && e.kind != nuvra::TrailReturn)
      return "a trail step of kind " + std::to_string(e.kind);
    if (index.find(e.name.view()) == nuvra::PageIndex::kNoPage)
      return "the trail holds " + named(e.name) + ", which is no page of the book";
  }
  return {};
}

// The page shown, its background and the index's current page agree.
std::string pageProblem(const nuvra::Reader& r) {
  const nuvra::PageIndex& index = r.bookData.pageIndex;
  // An open book may have no current page, but then no page may be shown either.
  if (index.current() == nuvra::PageIndex::kNoPage) {
    if (!r.pageShown().empty())
      return "page " + named(r.pageShown()) + " shown with no page current";
    return {};
  }
  if (r.pageShown() != index.currentPage())
    return "page " + named(r.pageShown()) + " shown while the index is on " +
           named(index.currentPage());
  if (r.backgroundCard->cardFile != index.currentBackground())
    return "background " + named(r.backgroundCard->cardFile) + " shown under page " +
           named(r.pageShown()) + ", whose background is " + named(index.currentBackground());
  if (r.pageCard->cardMode != nuvra::ModeRun || r.backgroundCard->cardMode != nuvra::ModeRun)
    return "a card is not in run mode";
  return {};
}

// The catcher is compared before the early return for WaitNone, so one left active after its wait
// has ended is noticed too. The range test relies on WaitNone and WaitForward being the lowest and
// highest states.
std::string waitProblem(nuvra::Reader& r) {
  const bool catching = r.wait.state == nuvra::WaitKey || r.wait.state == nuvra::WaitString;
  if (r.layout.inputCatcher->active != (catching ? 1 : 0))
    return "the input catcher is " + std::string(catching ? "off" : "on") + " in wait state " +
           std::to_string(r.wait.state);
  if (r.wait.state == nuvra::WaitNone) return {};
  if (r.wait.state < nuvra::WaitNone || r.wait.state > nuvra::WaitForward)
    return "wait state " + std::to_string(r.wait.state);
  if (r.wait.target == nullptr || !testlib::isLiveHolder(r, r.wait.target))
    return "a wait answers to a script holder that is gone";
  // The object showing the typed answer may belong to either card, so it counts as gone only when
  // neither card has it.
  if (r.wait.state == nuvra::WaitString &&
      (r.wait.inputObject == nullptr ||
       (!testlib::isObjectOf(*r.pageCard, r.wait.inputObject) &&
        !testlib::isObjectOf(*r.backgroundCard, r.wait.inputObject))))
    return "a typed answer is shown in an object that is gone";
  return {};
}

// Part of the enabling rule that a forgotten update shows at once.
std::string buttonProblem(const nuvra::Reader& r) {
  const auto enabled = [&r](nuvra::BarButtonIndex i) { return r.layout.barButtons[i]->enabled; };
  if (enabled(nuvra::BarProceed) != (r.wait.state != nuvra::WaitNone))
    return std::string("Procedi is ") + (enabled(nuvra::BarProceed) ? "enabled" : "disabled") +
           " in wait state " + std::to_string(r.wait.state);
  // This and the next test go one way only: a button enabled with nothing to go back to is a
  // problem, while a disabled one is not reported.
  if (enabled(nuvra::BarReturn) && r.gosubStack.isEmpty())
    return "the return button is enabled with the gosub stack empty";
  if (enabled(nuvra::BarReqBack) && r.trail.count == 0 && r.wait.steps == 0)
    return "the way-back button is enabled with the trail empty and no wait done";
  return {};
}

// A card's place, size and visibility as loading its file alone gives them.
struct CardShape {
  vistel::Point origin, size;
  bool hidden = false;
  friend bool operator==(const CardShape&, const CardShape&) = default;
};

CardShape shapeOf(const nuvra::Card& card) {
  return {card.origin, card.size, card.hidden};
}

// Loads the card's file into a second card, under a parentless view as large as the real card's
// parent, so the live card is not touched. With no file name the shape is that of a newly made
// card.
CardShape freshShape(const nuvra::Card& card, const nuvra::BookArchive& archive) {
  auto* area = new rqm::View(nullptr, vistel::Point{0, 0}, card.View::parent->size);
  auto* fresh = new nuvra::Card(area);
  if (!card.cardFile.empty()) nuvra::loadCard(*fresh, card.cardFile.c_str(), archive);
  // Copied out before the area is destroyed, as the fresh card is not to be used after that.
  const CardShape shape = shapeOf(*fresh);
  area->destroy(rqm::DestroyDefault);
  return shape;
}

std::string describeShape(const CardShape& s) {
  return "at (" + std::to_string(s.origin.x) + "," + std::to_string(s.origin.y) + "), " +
         std::to_string(s.size.x) + " x " + std::to_string(s.size.y) + (s.hidden ? ", hidden" : "");
}

// The first of two problems, or the second when there is no first.
std::string firstProblem(std::string a, const std::string& b) {
  // Both arguments are worked out before the call, so a later check still runs when an earlier one
  // has found something; the order only decides which problem is reported.
  return a.empty() ? b : a;
}

}  // namespace

ReadingChecks::ReadingChecks(int descriptors, std::string shotPrefix)
    : descriptors_(descriptors),
      shotPrefix_(std::move(shotPrefix)),
      shown_(kScreenPixels),
      drawn_(kScreenPixels),
      speckle_(kScreenPixels) {
  // Neighbours in a row differ by 7 modulo 16, and each row starts 3 further on: row 0 begins 0,
  // 7, 14, 5 and row 1 begins 3, 10, 1, 8.
  for (size_t i = 0; i < kScreenPixels; ++i)
    speckle_[i] = static_cast<uint8_t>((i * 7 + i / 640 * 3) % 16);
}

std::string ReadingChecks::afterStep(Place place) {
  if (!pc::heap::isConsistent()) return "the far heap is damaged";
  // In a menu, box or chooser, or before there is a reader, the heap is the only thing checked.
  if (place != Place::Page || nuvra::appState.reader == nullptr) return {};
  return atRest();
}

std::string ReadingChecks::atRest() {
  nuvra::Reader& r = *nuvra::appState.reader;
  // An open archive accounts for exactly one descriptor: with 5 at the start, 6 are expected while
  // it is open and 5 otherwise. Too few is a problem as well as too many.
  const int expected = descriptors_ + (r.bookData.archive.isOpen() ? 1 : 0);
  const int open = testlib::openDescriptors();
  if (open != expected)
    return std::to_string(open) + " files open where " + std::to_string(expected) + " should be";
  std::string problem = testlib::deliveryProblem(r);
  problem = firstProblem(problem, testlib::timersProblem(r));
  if (r.bookOpen()) {
    problem = firstProblem(problem, pageProblem(r));
    problem = firstProblem(problem, trailProblem(r));
  } else if (!r.pageShown().empty() || !r.backgroundCard->cardFile.empty() ||
             !nuvra::appState.timerList.empty()) {
    problem = firstProblem(problem, "a closed book left a card or a timer behind");
  }
  problem = firstProblem(problem, waitProblem(r));
  problem = firstProblem(problem, buttonProblem(r));
  return firstProblem(problem, screenProblem());
}

// What one page's card file says of the card applies to that page alone:
// each card, loaded or cleared since the last look, lies as its own file
// puts it when loaded afresh.
std::string ReadingChecks::cardsProblem(nuvra::Reader& r) {
  // Loading afresh is costly to repeat, so it is done only when the count of clears has moved
  // since the last look.
  if (r.changes.cardClears == cardClears_) return {};
  cardClears_ = r.changes.cardClears;
  for (const nuvra::Card* card : {r.pageCard, r.backgroundCard}) {
    const CardShape fresh = freshShape(*card, r.bookData.archive);
    if (shapeOf(*card) != fresh)
      return std::string(card == r.pageCard ? "page" : "background") + " card " +
             named(card->cardFile) + " lies " + describeShape(shapeOf(*card)) +
             " where its file puts it " + describeShape(fresh);
  }
  return {};
}

// The screen as shown against the whole interface drawn afresh on an empty
// screen; the screen is put back as it was, so the check changes nothing.
std::string ReadingChecks::screenProblem() {
  if (rqm::windowSystem.uiRoot == nullptr || vistel::driver.draw.pixels == nullptr) return {};
  // Hidden before the first copy and shown again only after the screen is restored, so the cursor
  // is in neither picture.
  rqm::hideCursor();
  std::memcpy(shown_.data(), vistel::driver.draw.pixels, kScreenPixels);
  // Loading a card afresh may draw (an object hidden at once): the screen
  // is put back below.
  std::string problem = cardsProblem(*nuvra::appState.reader);
  // A pixel that no view paints keeps its speckle and so usually differs from the shown one; a
  // plain background could hide such a gap.
  std::memcpy(vistel::driver.draw.pixels, speckle_.data(), kScreenPixels);
  rqm::redraw(rqm::windowSystem.uiRoot);
  std::memcpy(drawn_.data(), vistel::driver.draw.pixels, kScreenPixels);
  if (problem.empty() && shown_ != drawn_) {
    // Starts inside out so that the first differing pixel sets all four sides. The right and
    // bottom edges are exclusive: a single difference at i = 1290 is x 10, y 2, and gives
    // (10,2)-(11,3).
    vistel::Rect box{640, 480, 0, 0};
    size_t differ = 0;
    for (size_t i = 0; i < kScreenPixels; ++i) {
      if (shown_[i] == drawn_[i]) continue;
      ++differ;
      const auto x = static_cast<int16_t>(i % 640), y = static_cast<int16_t>(i / 640);
      box = vistel::Rect{std::min(box.x1, x), std::min(box.y1, y), std::max<int16_t>(box.x2, x + 1),
                         std::max<int16_t>(box.y2, y + 1)};
    }
    // The picture is taken from the live screen, so this one must be written while the redraw is
    // still there, and the other after the shown pixels are copied back.
    nuvrabook::writeScreenShot(shotPrefix_ + "-drawn.png");
    std::memcpy(vistel::driver.draw.pixels, shown_.data(), kScreenPixels);
    nuvrabook::writeScreenShot(shotPrefix_ + "-shown.png");
    problem = "the screen differs from its views drawn afresh in " + std::to_string(differ) +
              " pixels within (" + std::to_string(box.x1) + "," + std::to_string(box.y1) + ")-(" +
              std::to_string(box.x2) + "," + std::to_string(box.y2) + ")";
  }
  std::memcpy(vistel::driver.draw.pixels, shown_.data(), kScreenPixels);
  rqm::showCursor();
  return problem;
}

// To be called once the driver's run has returned, with the byte count taken just before it began.
std::string ReadingChecks::afterSession(uint64_t heapBytesBefore) const {
  if (!pc::heap::isConsistent()) return "the far heap is damaged";
  const int open = testlib::openDescriptors();
  if (open != descriptors_)
    return std::to_string(open - descriptors_) + " files left open by the reader";
  const uint64_t bytes = pc::heap::allocatedBytes();
  // The unsigned difference wraps when fewer bytes are held than before, and the cast makes it
  // negative again: 1000 before and 900 now reads -100.
  if (bytes != heapBytesBefore)
    return std::to_string(static_cast<int64_t>(bytes - heapBytesBefore)) +
           " bytes of far heap not given back";
  if (!nuvra::appState.timerList.empty()) return "timers outlive the reader";
  if (nuvra::appState.reader != nullptr) return "the reader left itself behind";
  if (!nuvra::globuf().isFree) return "Globuf was not given back";
  return {};
}

}  // namespace random_reading
