#include "widgets/message_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/video_device.h"
#include "platform/headless_backend.h"
#include "platform/machine.h"
#include "uibase/event.h"
#include "views/dispatcher.h"
#include "views/window_system.h"
#include "widgets/ui_root.h"

namespace {

// Counts what reaches the application while a box is open.
class Application : public View {
 public:
  using View::View;
  int32_t handle(int32_t message) override {
    ++received;
    return View::handle(message);
  }
  int received = 0;
};

class MessageBoxTest : public ::testing::Test {
 public:
  void SetUp() override {
    pc::startHeadlessMachine();
    ui = new UiRoot(kDeviceVga640x480, 250000, nullptr);
    ASSERT_TRUE(ui->isStarted());
    app = new Application(windowSystem.desktop, Point{}, windowSystem.desktop->size);
    currentDispatcher()->setFocus(app);
    app->received = 0;
    // Stops a box that input does not end, instead of waiting for ever.
    currentDispatcher()->idle = [](int16_t state) {
      if (state == MouseIdle && pc::headlessBackend()->pendingInput() == 0 &&
          windowSystem.queue->eventCount() == 0) {
        currentDispatcher()->stop();
      }
    };
    setMessageObserver([this](std::string_view text) { shown.emplace_back(text); });
    at = pc::machine().clock().milliseconds();
  }
  void TearDown() override {
    setMessageObserver(nullptr);
    ui->destroy(DestroyDefault);
    pc::stopMachine();
  }

  void later() { at += 100; }
  void key(uint16_t keyWord) {
    later();
    pc::headlessBackend()->injectKey(keyWord, 0, at);
  }
  void click(int x, int y) {
    later();
    pc::headlessBackend()->injectMove(static_cast<int16_t>(x), static_cast<int16_t>(y), at);
    later();
    pc::headlessBackend()->injectButtons(pc::kMouseButtonLeft, at);
    later();
    pc::headlessBackend()->injectButtons(0, at);
  }
  UiRoot* ui = nullptr;
  Application* app = nullptr;
  std::vector<std::string> shown;
  uint64_t at = 0;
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
