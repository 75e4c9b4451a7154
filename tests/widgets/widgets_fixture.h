#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/video_device.h"
#include "platform/bios_keys.h"
#include "platform/headless_backend.h"
#include "platform/machine.h"
#include "uibase/event.h"
#include "views/dispatcher.h"
#include "views/view.h"
#include "views/window_system.h"
#include "widgets/message_box.h"
#include "widgets/ui_root.h"

// Owns the controls under test and records every message that reaches it,
// except the focus notices it gets as the first focus.
class Recorder : public View {
 public:
  using View::View;
  int32_t handle(int32_t message) override {
    if (message == MsgFocusGained || message == MsgFocusLost) return MsgHandled;
    received.push_back(message);
    ticks.push_back(pc::machine().clock().ticks());
    return MsgHandled;
  }
  std::vector<int32_t> received;
  std::vector<uint32_t> ticks;  // the clock tick of each message
};

// The running window system on a headless machine, with a Recorder covering
// the desktop as the application, input injected a tenth of a second apart,
// and every message box's text collected instead of waiting for the user.
class WidgetsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::startHeadlessMachine();
    ui = new UiRoot(kDeviceVga640x480, 250000, nullptr);
    ASSERT_TRUE(ui->isStarted());
    app = new Recorder(windowSystem.desktop, Point{}, windowSystem.desktop->size);
    app->setBackground(0);
    currentDispatcher()->setFocus(app);
    setMessageObserver([this](std::string_view text) { shown.emplace_back(text); });
    at = pc::machine().clock().milliseconds();
  }
  void TearDown() override {
    setMessageObserver(nullptr);
    ui->destroy(DestroyDefault);
    pc::stopMachine();
  }

  void later(int ms = 100) { at += ms; }
  void moveTo(int x, int y) {
    later();
    pc::headlessBackend()->injectMove(static_cast<int16_t>(x), static_cast<int16_t>(y), at);
  }
  void press() {
    later();
    pc::headlessBackend()->injectButtons(pc::kMouseButtonLeft, at);
  }
  void release() {
    later();
    pc::headlessBackend()->injectButtons(0, at);
  }
  void click(int x, int y) {
    moveTo(x, y);
    press();
    release();
  }
  // Two presses close enough for the mouse source to mark the second.
  void doubleClick(int x, int y) {
    moveTo(x, y);
    for (int i = 0; i < 2; ++i) {
      later(30);
      pc::headlessBackend()->injectButtons(pc::kMouseButtonLeft, at);
      later(30);
      pc::headlessBackend()->injectButtons(0, at);
    }
  }
  void key(uint16_t keyWord) {
    later();
    pc::headlessBackend()->injectKey(keyWord, 0, at);
  }
  void type(const std::string& text) {
    for (char c : text)
      key(static_cast<uint8_t>(c));
  }

  // Stops the current loop (and, inherited, a modal one) once every injected
  // input is routed and no press is in progress.
  static IdleFunction stopWhenQuiet() {
    return [](int16_t state) {
      if (state == MouseIdle && pc::headlessBackend()->pendingInput() == 0 &&
          windowSystem.queue->eventCount() == 0) {
        currentDispatcher()->stop();
      }
    };
  }
  void runUntilQuiet() {
    EventDispatcher* d = currentDispatcher();
    d->idle = stopWhenQuiet();
    d->run();
    d->idle = nullptr;
  }
  // Runs the main loop until quiet with the idle function a modal loop
  // started meanwhile inherits.
  void installQuietStop() { currentDispatcher()->idle = stopWhenQuiet(); }

  uint8_t pixel(int x, int y) const { return pc::machine().video().screen().at(x, y); }

  UiRoot* ui = nullptr;
  Recorder* app = nullptr;
  std::vector<std::string> shown;
  uint64_t at = 0;
};
