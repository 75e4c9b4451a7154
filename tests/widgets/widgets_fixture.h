#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/bios_keys.h"
#include "platform/machine.h"
#include "testlib/ui_root_fixture.h"
#include "views/dispatcher.h"
#include "views/view.h"
#include "views/window_system.h"

namespace rqm {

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

// The running window system with a Recorder covering the desktop as the
// application, and every message box's text collected instead of waiting for
// the user.
class WidgetsFixture : public testlib::UiRootFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiRootFixture::SetUp());
    app = new Recorder(windowSystem.desktop, vistel::Point{}, windowSystem.desktop->size);
    app->setBackground(0);
    currentDispatcher()->setFocus(app);
    collectMessages();
  }

  Recorder* app = nullptr;
};

}  // namespace rqm
