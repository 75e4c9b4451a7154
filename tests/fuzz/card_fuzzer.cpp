// A card file of arbitrary bytes loaded into the page card, above a small
// background, and drawn on the headless screen; then presses and clicks at
// every object and at a few fixed points, and the focus moves of Tab and
// Shift+Tab through both cards, with the card cleared at the end.
#include <cstring>
#include <string>
#include <vector>

#include "content/card.h"
#include "content/card_file.h"
#include "content/card_focus.h"
#include "content/content_state.h"
#include "fuzz_support.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "script/vocabulary.h"
#include "support/book_archive.h"
#include "support/globuf.h"
#include "testlib/pcx_header.h"
#include "uibase/event.h"
#include "views/dispatcher.h"
#include "views/drawing.h"
#include "views/view.h"

namespace fuzz {
namespace {

constexpr vistel::Point kPageAreaOrigin{15, 48};
constexpr vistel::Point kPageAreaSize{610, 350};
constexpr vistel::Rect kPageAreaRect{kPageAreaOrigin.x, kPageAreaOrigin.y,
                                     int16_t(kPageAreaOrigin.x + kPageAreaSize.x),
                                     int16_t(kPageAreaOrigin.y + kPageAreaSize.y)};
// Presses per input: a card may hold thousands of objects.
constexpr size_t kMaxPressedObjects = 24;
constexpr int kFocusSteps = 6;

constexpr const char* kPageName = "fuzz";
constexpr const char* kBackgroundName = "bkg";
// A background with a clickable object carrying a hot word, and one the page
// may cover, so that presses fall through and Tab reaches the background.
constexpr const char* kBackgroundCard =
    "=AH\r\n:beep\r\n"
    "-R\"sotto @300,200 D120,60\r\n\"vai \\:cap1 qui\\.\r\n:go cap1\r\n"
    "-O@20,280 D60,40\r\n:beep\r\n";
constexpr const char* kPictureName = "pic.pcx";

// A 16 x 8, four-plane picture for cards that name pic: each plane line one run.
std::string smallPicture() {
  constexpr int kWidth = 16, kHeight = 8, kBytesPerLine = 2;
  std::string bytes = testlib::pcxHeaderOfSize(kWidth, kHeight, kBytesPerLine);
  for (int y = 0; y < kHeight; ++y)
    for (int p = 0; p < 4; ++p) {
      bytes.push_back(static_cast<char>(0xC0 | kBytesPerLine));
      bytes.push_back(static_cast<char>(p == y % 4 ? 0xF0 : 0x0F));
    }
  return bytes;
}

// The reader's page area: a view holding the background card and, above it,
// the page card, linked into the script chain as the reader links them, with
// a dispatcher whose event the presses read. Made once, before the first
// run's accounting starts.
struct PageArea {
  rqm::View* root = nullptr;
  nuvra::Card* background = nullptr;
  nuvra::Card* page = nullptr;
  rqm::EventDispatcher* dispatcher = nullptr;
};

PageArea& pageArea() {
  static PageArea area = [] {
    PageArea a;
    vistel::driver.defaultFont = vistel::sysVga14Font();
    a.root = new rqm::View(nullptr, vistel::Point{0, 0}, vistel::Point{640, 480});
    a.root->setBackground(0);
    rqm::View* holder = new rqm::View(a.root, kPageAreaOrigin, kPageAreaSize);
    a.background = new nuvra::Card(holder);
    a.page = new nuvra::Card(holder);
    a.page->ScriptObject::parent = a.background;
    a.background->objectScriptLink = a.page;
    a.page->objectScriptLink = a.page;
    a.page->cardMode = nuvra::ModeRun;
    a.background->cardMode = nuvra::ModeRun;
    nuvra::contentState.pageCard = a.page;
    nuvra::contentState.backgroundCard = a.background;
    a.dispatcher = new rqm::EventDispatcher(a.root);
    rqm::setCurrentDispatcher(a.dispatcher);
    fuzz::writeFile(kBackgroundName + std::string(nuvra::card_file::kExtension), kBackgroundCard);
    fuzz::writeFile(kPictureName, smallPicture());
    rqm::redraw(a.root);
    return a;
  }();
  return area;
}

std::vector<nuvra::PageObject*> objectsOf(nuvra::Card& card) {
  std::vector<nuvra::PageObject*> objects;
  for (rqm::View* v = card.firstChild; v != nullptr; v = v->next)
    objects.push_back(dynamic_cast<nuvra::PageObject*>(v));
  return objects;
}

bool isEventName(const char* buffer) {
  return ::memchr(buffer, '\0', nuvra::kHandlerNameSize) != nullptr;
}

// A press and, when it is tracked, the release over the same view.
void pressAt(PageArea& area, vistel::Point p, int16_t doubleClick) {
  rqm::Event e;
  e.type = rqm::EvLeftDown;
  e.code = doubleClick;
  e.x = p.x;
  e.y = p.y;
  area.dispatcher->event = e;
  const int32_t answer = area.dispatcher->pressSearch(area.root, p, nullptr);
  rqm::View* captured = area.dispatcher->captured;
  if (answer != rqm::MsgTrack || captured == nullptr) return;
  nuvra::contentState.clickedObject = nullptr;
  const int32_t click = captured->handle(rqm::MsgClick);
  fuzz::check(click == nuvra::CmdDeliverClick, "a tracked press did not end in a click");
  fuzz::check(nuvra::contentState.clickedObject == captured, "the click names another object");
  fuzz::check(isEventName(nuvra::contentState.handlerNameBuffer),
              "the event name runs past its buffer");
}

// Where a press lands on an object: its corner and its middle, on the screen.
void pressObjects(PageArea& area, nuvra::Card& card) {
  const std::vector<nuvra::PageObject*> objects = objectsOf(card);
  for (size_t i = 0; i < objects.size() && i < kMaxPressedObjects; ++i) {
    fuzz::check(objects[i] != nullptr, "a card holds a view that is not a page object");
    const vistel::Rect r = objects[i]->bounds;
    pressAt(area, vistel::Point{r.x1, r.y1}, 0);
    const vistel::Point middle{int16_t(r.x1 + r.width() / 2), int16_t(r.y1 + r.height() / 2)};
    pressAt(area, middle, 1);  // the second half of a double click
  }
}

int focusedItems(nuvra::Card& card) {
  int n = card.selected ? 1 : 0;
  for (nuvra::PageObject* o : objectsOf(card))
    n += o->handle(nuvra::ObjFocusQuery) == rqm::MsgHandled ? 1 : 0;
  return n;
}

void checkFocus(nuvra::Card& card, int16_t answer) {
  nuvra::PageObject* holder = nuvra::focusHolder(card);
  fuzz::check(answer == (holder != nullptr ? 1 : 0), "moveCardFocus disagrees with focusHolder");
  fuzz::check(focusedItems(card) <= 1, "more than one item of a card holds the focus");
  if (holder == nullptr) return;
  nuvra::eventNameForFocus(*holder);
  fuzz::check(isEventName(nuvra::contentState.handlerNameBuffer),
              "the focus event name runs past its buffer");
  // A hot word may name any event, "@dblClick" too; the object itself is clicked.
  if (holder->text.selectedHotWord == 0)
    fuzz::check(std::strcmp(nuvra::contentState.handlerNameBuffer, nuvra::events::kClick) == 0,
                "Enter on an object without a selected hot word is not a click");
}

// Tab and Shift+Tab as the reader moves them: the page card, then the background.
void walkFocus(PageArea& area) {
  for (nuvra::Card* card : {area.page, area.background}) {
    checkFocus(*card, nuvra::moveCardFocus(*card, nuvra::ObjFocusFirst));
    for (int i = 0; i < kFocusSteps; ++i)
      checkFocus(*card, nuvra::moveCardFocus(*card, nuvra::ObjFocusNext));
    checkFocus(*card, nuvra::moveCardFocus(*card, nuvra::ObjFocusLast));
    for (int i = 0; i < kFocusSteps; ++i)
      checkFocus(*card, nuvra::moveCardFocus(*card, nuvra::ObjFocusPrev));
    checkFocus(*card, nuvra::moveCardFocus(*card, nuvra::ObjFocusClear));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepare();
  PageArea& area = pageArea();
  const std::vector<uint8_t> before = fuzz::screenPixels();
  {
    fuzz::RunBalance balance;
    nuvra::BookArchive noArchive;  // closed: card files are loose files
    fuzz::writeFile(kPageName + std::string(nuvra::card_file::kExtension),
                    fuzz::asText(data, size));
    fuzz::check(nuvra::loadCard(*area.background, kBackgroundName, noArchive) == 1,
                "the background card does not load");
    const int16_t loaded = nuvra::loadCard(*area.page, kPageName, noArchive);
    fuzz::check(nuvra::globuf().isFree, "Globuf not given back");
    fuzz::check(loaded == area.page->loadValid, "loadCard's result is not loadValid");
    fuzz::check(area.page->cardFile.view() == kPageName, "the card file name is not kept");
    rqm::redraw(area.root);
    pressObjects(area, *area.page);
    pressObjects(area, *area.background);
    for (vistel::Point p : {vistel::Point{20, 60}, vistel::Point{300, 220}, vistel::Point{620, 395},
                            vistel::Point{5, 5}})
      pressAt(area, p, 0);
    walkFocus(area);
    fuzz::check(fuzz::onlyInsideChanged(before, kPageAreaRect),
                "a card drew outside the page area");
    nuvra::clearCard(*area.page);
    nuvra::clearCard(*area.background);
    fuzz::check(area.page->firstChild == nullptr && area.page->cardFile.empty(),
                "clearCard left objects or a name");
    nuvra::contentState.clickedObject = nullptr;
    nuvra::contentState.lastPressed = nullptr;
    nuvra::contentState.doublePress = false;
  }
  rqm::redraw(area.root);
  return 0;
}

}  // namespace fuzz
