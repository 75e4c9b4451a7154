#include "reader/page_change.h"
#include "reader/app_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/card_file.h"
#include "reader_fixture.h"
#include "script/dispatch.h"
#include "views/drawing.h"
#include "views/window.h"

namespace nuvra {
namespace {

using Events = std::vector<std::string>;
using testlib::TestBook;

class PageChangeTest : public testlib::ReaderFixture {
 protected:
  // intro and cap1 on bk1, cap2 on bk2, fine without a background.
  static TestBook story() {
    TestBook book;
    book.page("intro", "bk1").page("cap1", "bk1").page("cap2", "bk2").page("fine");
    book.background("bk1", "-R\"sole @10,10 D20,20\r\n").background("bk2");
    return book;
  }
};

TEST_F(PageChangeTest, FirstPageSendsOnlyTheOpeningEvents) {
  open(story(), true);
  EXPECT_EQ(take(), (Events{"bk1 @openBkg", "intro @openPage"}));
  EXPECT_EQ(page(), "intro");
  EXPECT_EQ(reader->backgroundCard->cardFile.view(), "bk1");
}

TEST_F(PageChangeTest, EventOrderFollowsWhatChanges) {
  struct Case {
    const char* to;
    Events events;
  };
  const Case steps[] = {
      {"cap1", {"intro @closePage", "cap1 @openPage"}},
      {"cap2", {"cap1 @closePage", "bk1 @closeBkg", "bk2 @openBkg", "cap2 @openPage"}},
      {"fine", {"cap2 @closePage", "bk2 @closeBkg", "fine @openPage"}},
      // The empty background card has no script to answer "@closeBkg".
      {"intro", {"fine @closePage", "bk1 @openBkg", "intro @openPage"}},
  };
  open(story());
  for (const Case& step : steps) {
    const std::string from = page();
    send(("go " + std::string(step.to)).c_str());
    EXPECT_EQ(take(), step.events) << from << " to " << step.to;
    EXPECT_EQ(page(), step.to);
    if (std::string(step.to) == "fine") {
      EXPECT_TRUE(reader->backgroundCard->cardFile.empty());
      EXPECT_EQ(reader->backgroundCard->firstChild, nullptr) << "the background card is empty";
    }
  }
}

TEST_F(PageChangeTest, SameBackgroundIsNotReloaded) {
  open(story());
  PageObject* sun = findByName(*reader->backgroundCard, "sole");
  ASSERT_NE(sun, nullptr);
  send("hide sole");
  send("go cap1");
  EXPECT_EQ(findByName(*reader->backgroundCard, "sole"), sun);
  EXPECT_TRUE(sun->hidden) << "the hidden object stays hidden";
  send("go cap2");
  send("go intro");
  ASSERT_NE(findByName(*reader->backgroundCard, "sole"), nullptr);
  EXPECT_EQ(findByName(*reader->backgroundCard, "sole")->hidden, 0) << "reloaded from its card";
}

TEST_F(PageChangeTest, GoToThePageShownDoesNothing) {
  open(story());
  send("timer 1000 scatto");
  ASSERT_EQ(appState.timerList.size(), 1u);
  send("go intro");
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(appState.timerList.size(), 1u) << "timers keep running";
  send("go cap1");
  EXPECT_TRUE(appState.timerList.empty()) << "a page change removes them";
}

TEST_F(PageChangeTest, OpenPageHandlerThatGoesShowsTheOtherPageAndStops) {
  TestBook book = story();
  book.page("salto", "bk1", ":@openPage\nshowMsg \"salto @openPage\"\ngo cap1\nshowMsg mai");
  open(book);
  send("go salto");
  EXPECT_EQ(take(),
            (Events{"intro @closePage", "salto @openPage", "salto @closePage", "cap1 @openPage"}));
  EXPECT_EQ(page(), "cap1");
  EXPECT_EQ(reader->bookData.pageIndex.currentPage().view(), "cap1");
}

TEST_F(PageChangeTest, BookLevelHandlersRunForEveryChange) {
  TestBook book;
  book.plainPage("uno").plainPage("due");
  book.bookScript(
      ":@closePage\nshowMsg \"libro @closePage\"\n:@openPage\nshowMsg \"libro @openPage\"");
  open(book, true);
  EXPECT_EQ(take(), Events{"libro @openPage"});
  send("go due");
  EXPECT_EQ(take(), (Events{"libro @closePage", "libro @openPage"}));
  send("go uno");
  EXPECT_EQ(take(), (Events{"libro @closePage", "libro @openPage"}));
}

TEST_F(PageChangeTest, UnknownPageIsReportedAndNothingChanges) {
  open(story());
  send("go cap1");
  take();
  send("go nessuna");
  EXPECT_EQ(take(), Events{"Pagina non trovata:\n\n \"nessuna\""});
  EXPECT_EQ(page(), "cap1");
  EXPECT_EQ(reader->bookData.pageIndex.currentPage().view(), "cap1");
}

TEST_F(PageChangeTest, InputArrivedWhileLoadingIsDiscarded) {
  TestBook book = story();
  // The page's opening handler runs while the change goes on.
  book.page("lenta", "bk1", ":@openPage\nshowMsg lenta");
  open(book);
  rqm::Event key;
  key.type = rqm::EvKey;
  key.code = 'a';
  queue->postEvent(key);
  send("go lenta");
  EXPECT_EQ(queue->eventCount(), 0);
  queue->postEvent(key);
  send("go nessuna");
  EXPECT_EQ(queue->eventCount(), 0) << "also after a page that is not found";
}

TEST_F(PageChangeTest, BrokenCardsAreReportedAfterOpenPage) {
  TestBook book = story();
  book.page("rotta", "guasto");
  book.cards["rotta"] += "-R\r\n#\r\n";
  book.cards["guasto"] = "-R\r\n#\r\n";
  open(book);
  send("go rotta");
  EXPECT_EQ(take(),
            (Events{"intro @closePage", "bk1 @closeBkg", "rotta @openPage",
                    "Pagina non valida:\n\n \"rotta\"", "Sfondo non valido:\n\n \"guasto\""}));
  EXPECT_EQ(page(), "rotta") << "the reader stays on the page";
}

TEST_F(PageChangeTest, MissingCardFileShowsAnEmptyPageWithoutMessage) {
  TestBook book = story();
  book.pages.emplace_back("vuota", "bk1");
  open(book);
  send("go vuota");
  EXPECT_EQ(take(), Events{"intro @closePage"});
  EXPECT_EQ(page(), "vuota");
}

TEST_F(PageChangeTest, ReloadBringsBackThePageWithoutEvents) {
  TestBook book = story();
  book.cards["intro"] += "-R\"porta @40,40 D30,30\r\n";
  open(book);
  send("hide porta");
  send("timer 500 scatto");
  reader->handle(CmdReloadPage);
  EXPECT_TRUE(take().empty());
  ASSERT_NE(findObject(*reader, "porta"), nullptr);
  EXPECT_EQ(findObject(*reader, "porta")->hidden, 0);
  EXPECT_TRUE(appState.timerList.empty());
}

TEST_F(PageChangeTest, RestartTellsTheBookOfARecordedReading) {
  TestBook book = story();
  book.bookScript(":@canResume\nshowMsg \"libro @canResume\"");
  dir.writeFile("Storia.ilr", "Storia\r\ncap1\r\n0\r\n");
  open(book, true);
  EXPECT_EQ(take(), (Events{"bk1 @openBkg", "intro @openPage", "libro @canResume"}));
  send("go cap1");
  send("gosub cap2");
  take();
  reader->handle(CmdRestart);
  EXPECT_EQ(page(), "intro");
  EXPECT_EQ(reader->gosubStack.count, 0);
  EXPECT_EQ(reader->trail.count, 0);
  EXPECT_EQ(take().back(), "libro @canResume");
}

// Each page's "@openPage" goes on to the next page: every change runs inside
// the one before it, so the nesting must stop like any runaway delivery.
TEST_F(PageChangeTest, PageEventsThatKeepChangingThePageStopAtTheDeliveryLimit) {
  TestBook book;
  book.plainPage("a", "", ":@openPage\ngoNext").plainPage("b", "", ":@openPage\ngoNext");
  open(book, true);
  EXPECT_EQ(take(), (Events{"Spazio insufficiente nello stack della CPU "}));
  EXPECT_EQ(deliveryDepth(), 0);
  EXPECT_TRUE(page() == "a" || page() == "b") << page();
  send("showMsg vivo");
  EXPECT_EQ(take(), (Events{"vivo"}));
}

// Here "@closePage" goes on too: each change, as it unwinds from the limit,
// would start a new chain of changes down to the limit again. Once the limit
// is reached every handler stops until the first message has ended.
TEST_F(PageChangeTest, RunawayPageChangesEndOnceTheLimitIsReached) {
  TestBook book;
  const std::string script = ":@openPage\ngoNext\n:@closePage\ngoNext";
  book.plainPage("a", "", script).plainPage("b", "", script).plainPage("c", "", script);
  open(book, true);
  EXPECT_EQ(take(), (Events{"Spazio insufficiente nello stack della CPU "}));
  EXPECT_EQ(deliveryDepth(), 0);
  send("showMsg vivo");
  EXPECT_EQ(take(), (Events{"vivo"}));
}

// "@closePage" runs while the objects of the page left still exist; what it
// starts on them must not outlive them.
TEST_F(PageChangeTest, TimersBlinkersAndWaitsOfObjectsLeftDieWithThem) {
  TestBook book;
  book.page("intro", "", ":@closePage\nsend uno bye\nblink uno 100 100",
            "-R\"uno @10,10 D50,50\r\n:\r\n::bye\r\n:timer 100 tick\r\n:onKey #s tick\r\n")
      .page("cap1");
  open(book);
  send("go cap1");
  EXPECT_EQ(page(), "cap1");
  EXPECT_TRUE(appState.timerList.empty())
      << appState.timerList.size() << " timers of objects that are gone";
  EXPECT_EQ(reader->wait.state, WaitNone) << "a wait answering to an object that is gone";
  wait(1000);
  idle();
  idle();
}

// A timer may change the page while the reader holds the button down on an
// object: the press followed that object, which is gone with its page, so
// the press is given up and its release clicks nothing.
TEST_F(PageChangeTest, APressHeldOnAnObjectOfThePageLeftIsGivenUp) {
  TestBook book;
  book.page("intro", "", ":@openPage\ntimer 500 via\n:via\ngo cap1",
            "-R\"tasto @10,10 D100,50\r\n:showMsg \"tasto @click\"\r\n")
      .page("cap1", "", "", "-R\"altro @10,10 D100,50\r\n:showMsg \"altro @click\"\r\n");
  open(book);
  const vistel::Rect r = findByName(*reader->pageCard, "tasto")->bounds;
  const vistel::Point p{static_cast<int16_t>(r.x1 + 20), static_cast<int16_t>(r.y1 + 20)};
  // Pressed well before the timer is due and released well after.
  pc::headlessBackend()->injectMove(p.x, p.y, at + 50);
  pc::headlessBackend()->injectButtons(pc::kMouseButtonLeft, at + 100);
  pc::headlessBackend()->injectButtons(0, at + 1500);
  runUntilQuiet();
  EXPECT_EQ(page(), "cap1");
  EXPECT_EQ(take(), (Events{"intro @closePage", "cap1 @openPage"}));
  EXPECT_EQ(dispatcher->mouseState, rqm::MouseIdle);
  EXPECT_EQ(dispatcher->captured, nullptr);
}

}  // namespace

// Card records may move, shrink or hide their own card. Whatever a page's
// card record says must stay with that page: the page area of a page reached
// by any path is the page area that the page shows when read on its own.
class PageAreaTest : public testlib::ReaderFixture {
 protected:
  // Every page but nasconde (on storto) and nudo (on none) lies on fondo.
  // lascia's card is moved and shrunk, nasconde's hidden, storto moved.
  static TestBook book() {
    TestBook b;
    b.plainPage("start", "fondo").plainPage("lascia", "fondo").plainPage("meta", "fondo");
    b.plainPage("insieme", "fondo").plainPage("nasconde", "storto").plainPage("nudo");
    b.cards["fondo"] = "=AH\r\n-R\"albero @20,200 D60,80 AC\r\n";
    b.cards["start"] = "=AB\r\n-R\"uno @300,20 D100,60\r\n";
    b.cards["lascia"] = "=AE @100,50 D200,100\r\n-R\"chiuso @10,10 D50,30 AM\r\n";
    b.cards["meta"] = "=\r\n-R\"porta @30,40 D120,80 AO\r\n\"una \\:x\\porta\\.\\\r\n";
    b.cards["insieme"] = "=\r\n-R\"tetto @200,100 D50,50 AJ\r\n";
    b.cards["storto"] = "=AC @40,30 D300,200\r\n-R\"sasso @10,10 D40,40 AK\r\n";
    b.cards["nasconde"] = "=I AN\r\n-R\"visto @0,0 D600,300\r\n";
    b.cards["nudo"] = "=\r\n-R\"solo @400,200 D80,80 AL\r\n";
    return b;
  }

  std::vector<uint8_t> pageAreaPixels() const {
    const vistel::Rect r = reader->layout.pageArea->interior->bounds;
    const pc::ScreenMemory& screen = pc::machine().video().screen();
    std::vector<uint8_t> pixels;
    for (int y = r.y1; y < r.y2; ++y)
      for (int x = r.x1; x < r.x2; ++x)
        pixels.push_back(screen.at(x, y));
    return pixels;
  }

  void startOver(const TestBook& b) {
    if (reader != nullptr) reader->destroy(rqm::DestroyDefault);
    reader = nullptr;
    open(b);
  }

  // The page as a book of that page alone shows it, painted whole.
  std::vector<uint8_t> freshPixels(const TestBook& full, const std::string& name) {
    TestBook alone = full;
    alone.name = "fresco";
    alone.pages.clear();
    for (const auto& entry : full.pages)
      if (entry.first == name) alone.pages.push_back(entry);
    startOver(alone);
    rqm::redraw(reader);
    return pageAreaPixels();
  }
};

TEST_F(PageAreaTest, APageReachedByAnyPathShowsWhatItShowsAlone) {
  struct Case {
    const char* path;
    std::vector<const char*> messages;
    const char* reached;
  };
  const Case cases[] = {
      {"next, after a moved and shrunk card", {"go lascia", "goNext"}, "meta"},
      {"previous, after a hidden card on a moved background", {"go nasconde", "goPrev"}, "insieme"},
      {"go, after a hidden card on a moved background", {"go nasconde", "go meta"}, "meta"},
      {"gosub and return", {"go meta", "gosub lascia", "return"}, "meta"},
      {"goBack", {"go meta", "go nasconde", "goBack"}, "meta"},
      {"go to a moved and shrunk card", {"go lascia"}, "lascia"},
      {"go to a hidden card", {"go lascia", "go nasconde"}, "nasconde"},
      {"next to a page without background, after a moved one", {"go nasconde", "goNext"}, "nudo"},
  };
  const TestBook full = book();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    startOver(full);
    for (const char* m : c.messages)
      send(m);
    ASSERT_EQ(page(), c.reached) << joined();
    const std::vector<uint8_t> reached = pageAreaPixels();
    const std::vector<uint8_t> alone = freshPixels(full, c.reached);
    ASSERT_EQ(reached.size(), alone.size());
    size_t differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < reached.size(); ++i) {
      if (reached[i] != alone[i] && differing++ == 0) first = i;
    }
    const int width = reader->layout.pageArea->interior->size.x;
    EXPECT_EQ(differing, 0u) << "first at (" << first % width << "," << first / width
                             << ") in the page area: " << int(reached[first]) << " instead of "
                             << int(alone[first]);
  }
}

// A page change asked for by a handler of the page being left ("@closePage",
// "@closeBkg") is not carried out: the change the reader made wins, and the
// page shown, its background, the index and the trail agree after it.
class LeavingPageTest : public testlib::ReaderFixture {
 protected:
  // z and a on k1, x on k2, y on k3; reading starts on z and goes to a.
  static TestBook book(const std::string& card, const std::string& event,
                       const std::string& request) {
    TestBook b;
    b.page("z", "k1").page("a", "k1").page("x", "k2").page("y", "k3");
    b.background("k1").background("k2").background("k3");
    const std::string extra =
        "::" + event + "\r\n:showMsg \"" + card + " " + event + "\"\r\n:" + request + "\r\n";
    b.cards[card] = "=\r\n" + extra + b.cards[card].substr(3);
    return b;
  }
  void openOnA(const TestBook& b) {
    open(b);
    send("go a");
    take();
  }
  std::string trail() const {
    std::string out;
    const Trail& t = reader->trail;
    for (uint16_t i = 0; i < t.count; ++i) {
      const TrailEntry& e = t.items[(t.oldest + i) % t.capacity];
      out += std::string(e.name.view()) + (e.kind == TrailGo      ? "/go "
                                           : e.kind == TrailGosub ? "/gosub "
                                                                  : "/return ");
    }
    return out;
  }
  // The page shown, its background card and the index's current entry.
  std::string shown() const {
    const PageIndex& index = reader->bookData.pageIndex;
    return page() + " on " + std::string(reader->backgroundCard->cardFile.view()) + ", index " +
           std::string(index.currentPage().view()) + " on " +
           std::string(index.currentBackground().view());
  }
};

TEST_F(LeavingPageTest, TheReadersChangeWins) {
  struct Case {
    const char* card;
    const char* event;
    const char* request;
    const char* action;
    const char* shown;
    const char* trail;
    const char* stack;
  };
  const Case cases[] = {
      {"a", "@closePage", "go y", "go x", "x on k2, index x on k2", "z/go a/go ", ""},
      {"a", "@closePage", "gosub y", "go x", "x on k2, index x on k2", "z/go a/go ", ""},
      {"a", "@closePage", "go y", "gosub x", "x on k2, index x on k2", "z/go a/gosub ", "a "},
      {"a", "@closePage", "go y", "goBack", "z on k1, index z on k1", "", ""},
      {"a", "@closePage", "goBack", "go x", "x on k2, index x on k2", "z/go a/go ", ""},
      {"k1", "@closeBkg", "go y", "go x", "x on k2, index x on k2", "z/go a/go ", ""},
      {"k1", "@closeBkg", "gosub z", "go x", "x on k2, index x on k2", "z/go a/go ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.card) + " " + c.event + " says " + c.request + ", the reader " +
                 c.action);
    if (reader != nullptr) reader->destroy(rqm::DestroyDefault);
    reader = nullptr;
    dispatcher->focus = nullptr;
    openOnA(book(c.card, c.event, c.request));
    send(c.action);
    EXPECT_EQ(shown(), c.shown) << joined();
    EXPECT_EQ(trail(), c.trail);
    EXPECT_EQ(stack(), c.stack);
    take();
  }
}

TEST_F(LeavingPageTest, QuitFromThePageLeftEndsTheReadingOnceTheChangeIsDone) {
  openOnA(book("a", "@closePage", "quit"));
  send("go x");
  EXPECT_EQ(take(), (Events{"a @closePage", "k1 @closeBkg", "k2 @openBkg", "x @openPage",
                            "k2 @closeBkg", "x @closePage"}));
  EXPECT_FALSE(reader->bookOpen());
  EXPECT_FALSE(dispatcher->running);
  std::ifstream record(std::filesystem::path(dir.path()) / "Storia.ilr", std::ios::binary);
  std::stringstream bytes;
  bytes << record.rdbuf();
  EXPECT_EQ(bytes.str(), "Storia\r\nx\r\n0\r\n") << "the page the reader was on";
}

// A change asked for by "@openBkg" runs at once, as one asked for by
// "@openPage" does; the page whose background asked is never loaded over
// the page it sent the reader to.
TEST_F(LeavingPageTest, ABackgroundThatSendsTheReaderOnIsFollowedOnce) {
  openOnA(book("k2", "@openBkg", "go y"));
  send("go x");
  EXPECT_EQ(take(), (Events{"a @closePage", "k1 @closeBkg", "k2 @openBkg", "k2 @closeBkg",
                            "k3 @openBkg", "y @openPage"}));
  EXPECT_EQ(shown(), "y on k3, index y on k3");
  EXPECT_EQ(trail(), "z/go x/go a/go ") << "as after a go from x's \"@openPage\"";
  send("goBack");
  EXPECT_EQ(shown(), "a on k1, index a on k1") << joined();
  EXPECT_EQ(trail(), "z/go x/go ");
}

}  // namespace nuvra
