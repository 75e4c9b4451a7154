/*
 * Runs message and question boxes on input prepared in advance and checks their text, their answer
 * and where the input ended up. A box is modal and returns when it has been answered, so keys and
 * clicks must be queued before showMessage or ask is called. Input still pending afterwards tells
 * whether a box ended too early, too late or was never run. An observer may answer in place of a
 * person, and with no window system the text goes to standard output and a question takes its
 * default.
 */
#include "widgets/message_box.h"
#include "platform/bios_keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testlib/ui_root_fixture.h"
#include "uibase/event.h"
#include "views/dispatcher.h"
#include "views/messages.h"
#include "views/window_system.h"

namespace rqm {
namespace {

// Covers the whole desktop with an application that counts what it receives, so that an event
// slipping past a box becomes visible.
class MessageBoxTest : public testlib::UiRootFixture {
 public:
  void SetUp() override {
    // The lines below use the desktop, so a failure in the base fixture must end the set-up here.
    ASSERT_NO_FATAL_FAILURE(UiRootFixture::SetUp());
    app = new testlib::CountingApplication(windowSystem.desktop, vistel::Point{},
                                           windowSystem.desktop->size);
    currentDispatcher()->setFocus(app);
    // Creating the application and giving it the focus may already have been counted; the tests
    // need to start from 0.
    app->received = 0;
    installQuietStop();  // stops a box that input does not end
    collectMessages();
  }
  testlib::CountingApplication* app = nullptr;
};

TEST_F(MessageBoxTest, IsLeftByEnterEscOrAClickOnOk) {
  const int16_t h = windowSystem.menuBar->size.y;
  struct Case {
    const char* what;
    std::function<void(MessageBoxTest&)> input;
  };
  // The click adds up the box origin (120, 92 + h), the button origin (300, 152) and an offset of
  // (35, 12) into the button, which makes x 455. The menu bar's height h is included because
  // clicks use screen coordinates.
  const std::vector<Case> cases = {
      {"Enter", [](MessageBoxTest& t) { t.key(pc::kKeyEnter); }},
      {"Esc", [](MessageBoxTest& t) { t.key(pc::kKeyEscape); }},
      {"click on Ok", [h](MessageBoxTest& t) { t.click(120 + 300 + 35, 92 + h + 152 + 12); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shown.clear();
    c.input(*this);
    // A key well after the ending input: a box still open would swallow it;
    // with the box gone it stays for the main loop and the application.
    at += 2000;
    key(0x2D78);
    // The count is not reset between cases and grows by one in each, so the checks compare with a
    // value taken just before the box.
    const uint32_t before = app->received;
    showMessage("Il drive %c: non esiste.", 'B');
    EXPECT_EQ(shown, (std::vector<std::string>{"Il drive B: non esiste."}));
    EXPECT_EQ(app->received, before);
    EXPECT_EQ(pc::headlessBackend()->pendingInput(), 1u) << "the box did not end on its input";
    currentDispatcher()->run();  // the main loop takes the last key
    // Exactly one more means that the late key arrived and the input that ended the box did not.
    EXPECT_EQ(app->received, before + 1);
  }
}

TEST_F(MessageBoxTest, ClickOutsideBeepsAndReachesNothing) {
  pc::machine().speaker().clearLog();
  // The point lies left of the box, which starts at x 120; the Enter queued after it is what ends
  // the box.
  click(10, 400);
  key(pc::kKeyEnter);
  showMessage("Pagina non trovata.");
  EXPECT_EQ(app->received, 0);
  std::vector<uint32_t> tones;
  for (const pc::SpeakerEvent& e : pc::machine().speaker().log()) {
    // Entries with a frequency of 0 are left out, so the sounding pitches are compared, in their
    // order.
    if (e.hz != 0) tones.push_back(e.hz);
  }
  EXPECT_EQ(tones, (std::vector<uint32_t>{500, 1000, 2000, 4000}));
}

TEST_F(MessageBoxTest, LongMessagesAreCutToTheBuffer) {
  key(pc::kKeyEnter);
  // The 3000 characters arrive through the %s argument, so the limit is tested on the formatted
  // result, not on the format string; 1023 remain, one short of 1024 with the terminating zero.
  showMessage("%s", std::string(3000, 'a').c_str());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].size(), 1023u);
}

// The question box: "No" at (165, 150) and "Sì" at (300, 150), "Annulla" at
// (30, 150) only when it may be cancelled; Enter answers the focused button.
TEST_F(MessageBoxTest, AskAnswersTheButtonChosenAndIsCancelledOnlyWhenAllowed) {
  const int16_t h = windowSystem.menuBar->size.y;
  auto buttonAt = [h](int x) {
    return vistel::Point{static_cast<int16_t>(120 + x + 35),
                         static_cast<int16_t>(92 + h + 150 + 12)};
  };
  // Being constexpr, these can be used inside the lambdas that capture nothing.
  constexpr uint16_t kEnter = 0x1C0D, kEsc = 0x011B, kTab = 0x0F09;
  struct Case {
    const char* what;
    int32_t defaultAnswer;
    int16_t allowCancel;
    std::function<void(MessageBoxTest&)> input;
    int32_t answer;
  };
  const std::vector<Case> cases = {
      {"Enter on the default No", MsgNo, 0, [](MessageBoxTest& t) { t.key(kEnter); }, MsgNo},
      {"Enter on the default Yes", MsgYes, 0, [](MessageBoxTest& t) { t.key(kEnter); }, MsgYes},
      {"Tab from No to Yes", MsgNo, 0,
       [](MessageBoxTest& t) {
         t.key(kTab);
         t.key(kEnter);
       },
       MsgYes},
      {"Tab twice past the hidden Annulla back to No", MsgNo, 0,
       [](MessageBoxTest& t) {
         // Two buttons can be reached here, so the first Tab goes from No to Yes and the second
         // back to No. If the hidden Annulla took part, the second Tab would not end on No.
         t.key(kTab);
         t.key(kTab);
         t.key(kEnter);
       },
       MsgNo},
      {"a click on Yes", MsgNo, 0, [&](MessageBoxTest& t) { t.clickAt(buttonAt(300)); }, MsgYes},
      {"Esc and a click on the hidden Annulla do nothing", MsgNo, 0,
       [&](MessageBoxTest& t) {
         // Neither input may end the box: it would then leave the Enter unread and fail the check
         // for pending input.
         t.key(kEsc);
         t.clickAt(buttonAt(30));
         t.key(kEnter);
       },
       MsgNo},
      {"Esc when it may be cancelled", MsgNo, 1, [](MessageBoxTest& t) { t.key(kEsc); }, MsgCancel},
      {"a click on Annulla", MsgYes, 1, [&](MessageBoxTest& t) { t.clickAt(buttonAt(30)); },
       MsgCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shown.clear();
    c.input(*this);
    EXPECT_EQ(ask("Eseguo il programma?", c.defaultAnswer, c.allowCancel), c.answer);
    EXPECT_EQ(shown, std::vector<std::string>{"Eseguo il programma?"});
    EXPECT_EQ(pc::headlessBackend()->pendingInput(), 0u) << "the box ended before its input did";
    EXPECT_EQ(app->received, 0u);
  }
}

// Without a person at the box (tests, tools) the observer answers; with no
// answer from it, or no window system, the default does.
TEST_F(MessageBoxTest, AnObserverThatAnswersTakesThePersonsPlace) {
  std::vector<std::string> asked;
  setMessageObserver([&](std::string_view text) {
    asked.emplace_back(text);
    return MsgYes;
  });
  key(pc::kKeyEnter);  // a box would take it
  EXPECT_EQ(ask("Eseguo?", MsgNo, 0), MsgYes);
  EXPECT_EQ(asked, std::vector<std::string>{"Eseguo?"});
  EXPECT_EQ(pc::headlessBackend()->pendingInput(), 1u) << "a box was run";
}

TEST(MessageBoxWithoutWindowSystemTest, AQuestionGoesToStandardOutputAndTakesItsDefault) {
  pc::startHeadlessMachine();
  testing::internal::CaptureStdout();
  EXPECT_EQ(ask("Eseguo?", MsgNo, 0), MsgNo);
  EXPECT_EQ(ask("Eseguo?", MsgYes, 1), MsgYes);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Eseguo?\nEseguo?\n");
  // The observer captures this variable by reference, so assigning to it changes the next answer
  // without installing a new observer.
  int32_t answer = MsgCancel;
  setMessageObserver([&](std::string_view) { return answer; });
  EXPECT_EQ(ask("Eseguo?", MsgNo, 1), MsgCancel);
  answer = MsgNotHandled;
  EXPECT_EQ(ask("Eseguo?", MsgNo, 1), MsgNo) << "an observer without an answer";
  // The observer refers to a local variable, so it must be removed before the test returns.
  setMessageObserver(nullptr);
  pc::stopMachine();
}

TEST(MessageBoxWithoutWindowSystemTest, GoesToStandardOutput) {
  pc::startHeadlessMachine();
  // With a window system present showMessage would run a box and wait for input that never comes.
  ASSERT_EQ(windowSystem.uiRoot, nullptr);
  testing::internal::CaptureStdout();
  showMessage("Comando non riconosciuto: %s", "vai");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Comando non riconosciuto: vai\n");
  pc::stopMachine();
}

}  // namespace
}  // namespace rqm
