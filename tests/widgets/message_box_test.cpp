#include "widgets/message_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testlib/ui_root_fixture.h"
#include "uibase/event.h"
#include "views/dispatcher.h"
#include "views/window_system.h"

namespace {

class MessageBoxTest : public testlib::UiRootFixture {
 public:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiRootFixture::SetUp());
    app =
        new testlib::CountingApplication(windowSystem.desktop, Point{}, windowSystem.desktop->size);
    currentDispatcher()->setFocus(app);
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
  const std::vector<Case> cases = {
      {"Enter", [](MessageBoxTest& t) { t.key(0x1C0D); }},
      {"Esc", [](MessageBoxTest& t) { t.key(0x011B); }},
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
    const uint32_t before = app->received;
    showMessage("Il drive %c: non esiste.", 'B');
    EXPECT_EQ(shown, (std::vector<std::string>{"Il drive B: non esiste."}));
    EXPECT_EQ(app->received, before);
    EXPECT_EQ(pc::headlessBackend()->pendingInput(), 1u) << "the box did not end on its input";
    currentDispatcher()->run();  // the main loop takes the last key
    EXPECT_EQ(app->received, before + 1);
  }
}

TEST_F(MessageBoxTest, ClickOutsideBeepsAndReachesNothing) {
  pc::machine().speaker().clearLog();
  click(10, 400);
  key(0x1C0D);
  showMessage("Pagina non trovata.");
  EXPECT_EQ(app->received, 0);
  std::vector<uint32_t> tones;
  for (const pc::SpeakerEvent& e : pc::machine().speaker().log()) {
    if (e.hz != 0) tones.push_back(e.hz);
  }
  EXPECT_EQ(tones, (std::vector<uint32_t>{500, 1000, 2000, 4000}));
}

TEST_F(MessageBoxTest, LongMessagesAreCutToTheBuffer) {
  key(0x1C0D);
  showMessage("%s", std::string(3000, 'a').c_str());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].size(), 1023u);
}

TEST(MessageBoxWithoutWindowSystemTest, GoesToStandardOutput) {
  pc::startHeadlessMachine();
  ASSERT_EQ(windowSystem.uiRoot, nullptr);
  testing::internal::CaptureStdout();
  showMessage("Comando non riconosciuto: %s", "vai");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Comando non riconosciuto: vai\n");
  pc::stopMachine();
}

}  // namespace
