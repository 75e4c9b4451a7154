#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "graphics/driver_state.h"
#include "graphics/palette.h"
#include "platform/bios_keys.h"
#include "platform/dos_files.h"
#include "platform/headless_backend.h"
#include "platform/heap.h"
#include "platform/machine.h"
#include "reader/app_state.h"
#include "reader/bar_button.h"
#include "reader/command_line.h"
#include "reader/reader.h"
#include "reader_fixture.h"
#include "testlib/machine_fixture.h"
#include "testlib/scoped_env.h"
#include "views/color_scheme.h"
#include "views/window_system.h"
#include "widgets/menu_item.h"

namespace nuvra {
namespace {

using testlib::BookDir;
using testlib::TestBook;

// The whole program on the headless machine: runReaderSession starts the
// window system and reads the book while the test gives a person's input,
// one step each time the reader waits for input with nothing due.
class SessionTest : public testlib::MachineFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(testlib::MachineFixture::SetUp());
    rqm::setMessageObserver([this](std::string_view text) {
      // What the test keeps is not the program's memory.
      const pc::heap::MachineAllocationScope testOwned;
      shown.emplace_back(text);
      shownAt.push_back(pc::machine().clock().milliseconds());
    });
    pc::headlessBackend()->onInputWait = [this] {
      // The next step once the input of the one before has been taken.
      if (pc::headlessBackend()->pendingInput() != 0) return;
      if (next < steps.size()) {
        steps[next++]();
      } else {
        // The steps did not end the program: close what is open and leave,
        // so that the test fails instead of waiting for ever.
        overran = true;
        key(++extraWaits % 2 != 0 ? pc::kKeyEnter : pc::kKeyAltX);
      }
    };
  }
  void TearDown() override {
    rqm::setMessageObserver(nullptr);
    testlib::MachineFixture::TearDown();
  }

  // Keys are given a moment after the step, so that the reader is idle.
  void key(uint16_t keyWord) {
    pc::headlessBackend()->injectKey(keyWord, 0, pc::machine().clock().milliseconds() + 100);
  }
  // Runs the program on the book (or, without a name, on the one chosen);
  // the steps must end it (Alt+X).
  std::string runSession(const TestBook& book, bool named = true) {
    dir.writeBook(book.name + ".nvb", book.writer());
    testing::internal::CaptureStdout();
    runReaderSession(named ? std::optional<std::string>(book.name) : std::nullopt);
    return testing::internal::GetCapturedStdout();
  }
  uint8_t pixel(int x, int y) const { return pc::machine().video().screen().at(x, y); }

  BookDir dir;
  std::vector<std::function<void()>> steps;
  size_t next = 0;
  bool overran = false;
  int extraWaits = 0;
  std::vector<std::string> shown;
  std::vector<uint64_t> shownAt;
};

TEST_F(SessionTest, ReadsABookOnTheScreenLayoutAndEndsCleanly) {
  struct Probe {
    const char* what;
    int x, y;
    int16_t* colour;
  };
  // Positions relative to the Reader's view, which lies below the menu bar.
  const Probe probes[] = {
      {"the Reader's cyan field", 10, 10, &vistel::driver.colors.cyan},
      {"the title panel's raised bevel", 15, 14, &vistel::driver.colors.white},
      {"the title panel's face", 17, 16, &vistel::driver.colors.lightGray},
      {"the page area's frame", 15, 48, &rqm::windowSystem.colorScheme[rqm::SchemeWindowOutline]},
      {"the page area's frame, far corner", 624, 397,
       &rqm::windowSystem.colorScheme[rqm::SchemeWindowOutline]},
      {"the button box", 16, 405, &vistel::driver.colors.cyan},
      {"the first bar button's frame", 18, 407,
       &rqm::windowSystem.colorScheme[rqm::SchemePushButtonOutline]},
      {"the seventh bar button's frame", 18 + 6 * 65, 407,
       &rqm::windowSystem.colorScheme[rqm::SchemePushButtonOutline]},
      {"the seventh bar button's last column", 18 + 6 * 65 + 61, 407,
       &rqm::windowSystem.colorScheme[rqm::SchemePushButtonOutline]},
      {"the About button's frame", 15 + 468, 404,
       &rqm::windowSystem.colorScheme[rqm::SchemePushButtonOutline]},
  };
  bool inGraphics = false;
  steps.push_back([&] {
    inGraphics = pc::machine().video().isGraphicsMode();
    const vistel::Point at{appState.reader->bounds.x1, appState.reader->bounds.y1};
    for (const Probe& p : probes)
      EXPECT_EQ(pixel(at.x + p.x, at.y + p.y), *p.colour) << p.what;
    // The menu states of the first page just after opening.
    const ReaderMenus& m = appState.reader->menus;
    EXPECT_FALSE(m.restart->enabled);
    EXPECT_FALSE(m.navigation[NavReturn]->enabled);
    EXPECT_FALSE(m.navigation[NavReqBack]->enabled);
    EXPECT_FALSE(m.proceed->enabled);
    EXPECT_TRUE(m.navigation[NavGoNext]->enabled);
    EXPECT_EQ(rqm::windowSystem.colorScheme[rqm::SchemeCursorInside], vistel::driver.colors.yellow);
    EXPECT_EQ(rqm::windowSystem.colorScheme[rqm::SchemeCursorOutline], vistel::driver.colors.blue);
    key(pc::kKeyRight);
  });
  steps.push_back([&] {
    EXPECT_EQ(appState.reader->pageShown().view(), "cap1");
    const ReaderMenus& m = appState.reader->menus;
    EXPECT_TRUE(m.navigation[NavReqBack]->enabled) << "after one step";
    EXPECT_TRUE(m.restart->enabled);
    EXPECT_TRUE(appState.reader->layout.barButtons[BarReqBack]->enabled);
    key(pc::kKeyAltX);
  });
  const std::string out = runSession(TestBook().plainPage("intro").plainPage("cap1"));
  EXPECT_TRUE(inGraphics);
  EXPECT_FALSE(overran) << "the steps ended the program";
  EXPECT_TRUE(pc::fileExists("Storia.ilr")) << "the reading was recorded on leaving";
  EXPECT_EQ(out, "") << "no lost memory, damaged heap or changed vector reported";
  EXPECT_FALSE(pc::machine().video().isGraphicsMode()) << "the text screen is back";
  EXPECT_EQ(appState.reader, nullptr);
}

TEST_F(SessionTest, TimersAndTheCaretWaitWhileAMessageBoxIsOpen) {
  uint64_t closedAt = 0;
  int16_t caretInBox = -1;
  int16_t caretBefore = -1;
  bool caretBlinkedAfter = false;
  // The reader waits on its page: the first timer becomes due.
  steps.push_back([&] { pc::machine().clock().advance(150); });
  steps.push_back([&] {
    // A timer's box is open during the typed answer; time passes.
    ASSERT_EQ(shown, std::vector<std::string>{"ciao"});
    ASSERT_EQ(appState.reader->wait.state, WaitString);
    caretInBox = appState.reader->caretView->hidden;
    pc::machine().clock().advance(2000);
  });
  steps.push_back([&] {
    EXPECT_EQ(shown.size(), 1u) << "the second timer waits for the box";
    EXPECT_EQ(appState.reader->caretView->hidden, caretInBox) << "the caret does not blink";
    closedAt = pc::machine().clock().milliseconds();
    key(pc::kKeyEnter);
  });
  // The reader's loop takes a turn and the second timer fires.
  steps.push_back([] {});
  steps.push_back([&] {
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "scattato");
    EXPECT_GT(shownAt[1], closedAt);
    key(pc::kKeyEnter);
  });
  steps.push_back([&] {
    caretBefore = appState.reader->caretView->hidden;
    pc::machine().clock().advance(400);
  });
  steps.push_back([&] {
    caretBlinkedAfter = appState.reader->caretView->hidden != caretBefore;
    key(pc::kKeyAltX);
  });
  runSession(TestBook().plainPage("intro", "",
                                  ":@openPage\ntimer 100 primo\ninString campo Roma fatto\n"
                                  ":primo\ntimer 100 scatta\nshowMsg ciao\n"
                                  ":scatta\nshowMsg scattato",
                                  "-R\"campo @20,20 D200,30\r\n"));
  EXPECT_FALSE(overran) << "the steps ended the program";
  EXPECT_TRUE(caretBlinkedAfter) << "once the boxes are closed the caret blinks again";
}

TEST_F(SessionTest, WithoutABookTheChooserOffersTheBooksOfTheFolder) {
  std::string chosenPage;
  steps.push_back([&] { key(pc::kKeyEnter); });  // the first book listed
  steps.push_back([&] {
    chosenPage = std::string(appState.reader->pageShown().view());
    key(pc::kKeyAltX);
  });
  runSession(TestBook().plainPage("intro"), false);
  EXPECT_FALSE(overran);
  EXPECT_EQ(chosenPage, "intro");
}

TEST_F(SessionTest, CancellingTheChooserEndsTheProgram) {
  steps.push_back([&] { key(pc::kKeyEscape); });
  const std::string out = runSession(TestBook().plainPage("intro"), false);
  EXPECT_FALSE(overran) << "no book: run returns at once";
  EXPECT_EQ(out, "");
  EXPECT_TRUE(shown.empty());
}

// "quit" from an event of the opening ends the program there: nothing of the
// opening goes on, and the event loop never starts.
TEST_F(SessionTest, QuitWhileTheBookOpensEndsTheProgram) {
  struct Case {
    const char* event;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"@openBkg", {}},
      {"@openPage", {"sfondo @openBkg"}},
      {"@canResume", {"sfondo @openBkg", "intro @openPage"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // Made room for beforehand: the heap count of the session must not see
    // the test's own log grow.
    shown.clear();
    shown.reserve(4);
    shownAt.clear();
    shownAt.reserve(4);
    next = 0;
    overran = false;
    // Each box shown is answered with Enter.
    steps.assign(c.shown.size(), [this] { key(pc::kKeyEnter); });
    TestBook book;
    book.plainPage("intro", "sfondo").plainPage("cap1", "sfondo");
    book.cards["sfondo"] = "=\r\n";
    const std::string event = c.event;
    const auto handler = [&event](const std::string& name, const std::string& line) {
      return "::" + name + "\r\n:" + (name == event ? "quit" : line) + "\r\n";
    };
    book.cards["sfondo"] += handler("@openBkg", "showMsg \"sfondo @openBkg\"");
    book.cards["intro"] += handler("@openPage", "showMsg \"intro @openPage\"");
    book.bookScript(":@canResume\nquit");
    dir.writeFile("Storia.ilr", "Storia\r\ncap1\r\n0\r\n");
    const std::string out = runSession(book);
    EXPECT_FALSE(overran) << "the program went on after quit";
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(out, "") << "no lost memory, damaged heap or changed vector reported";
    EXPECT_EQ(appState.reader, nullptr);
  }
}

// The question before a book's program runs is the window system's question
// box in the reader's own session: Enter takes its default, "No".
TEST_F(SessionTest, ABooksProgramRunsOnlyWhenThePersonSaysYesInTheQuestionBox) {
  const testlib::ScopedEnv untrusted("NUVRA_ALLOW_RUN", nullptr);
  const std::string question = "Il libro vuole eseguire un programma. Lo permetti?\n\ntouch preso";
  struct Case {
    const char* what;
    std::vector<uint16_t> answer;
    std::vector<std::string> shown;
    bool ran;
  };
  const Case cases[] = {
      {"Enter", {pc::kKeyEnter}, {question, "Impossibile eseguire:\n\n \"touch\"", "fatto"}, false},
      {"Tab to Si and Enter", {pc::kKeyTab, pc::kKeyEnter}, {question, "fatto"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shown.clear();
    steps.clear();
    next = 0;
    overran = false;
    steps.push_back([&] {
      EXPECT_EQ(shown, std::vector<std::string>{question}) << "the box waits for an answer";
      for (uint16_t k : c.answer)
        key(k);
    });
    for (size_t i = 1; i < c.shown.size(); ++i)
      steps.push_back([&] { key(pc::kKeyEnter); });  // the boxes that follow
    steps.push_back([&] { key(pc::kKeyAltX); });
    const std::string out = runSession(TestBook().plainPage(
        "intro", "", ":@openPage\nrun :fatto touch preso\n:fatto\nshowMsg fatto"));
    EXPECT_FALSE(overran);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(std::filesystem::exists(std::filesystem::path(dir.path()) / "preso"), c.ran);
    EXPECT_EQ(out, "") << "nothing lost or damaged";
    std::filesystem::remove(std::filesystem::path(dir.path()) / "preso");
  }
}

}  // namespace
}  // namespace nuvra
