#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/video_device.h"
#include "platform/machine.h"
#include "testlib/headless_ui.h"
#include "widgets/message_box.h"
#include "widgets/ui_root.h"
#include "widgets/widgets_state.h"

namespace testlib {

// The third link of the chain as the program builds it: the running window
// system on the headless machine, started by UiRoot as the program starts it. A fixture that builds
// on it calls ASSERT_NO_FATAL_FAILURE(UiRootFixture::SetUp()) first and then adds its application
// view; collectMessages() keeps every message box's text in `shown` instead of waiting for the
// user.
class UiRootFixture : public HeadlessInput {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(HeadlessInput::SetUp());
    ui = new rqm::UiRoot(vistel::kDeviceVga640x480, 250000, nullptr);
    ASSERT_TRUE(ui->isStarted());
    at = pc::machine().clock().milliseconds();
  }
  void TearDown() override {
    rqm::setMessageObserver(nullptr);
    if (ui != nullptr) ui->destroy(rqm::DestroyDefault);
    ui = nullptr;
    rqm::widgets.reset();
    resetWindowSystem();
    HeadlessInput::TearDown();
  }

  void collectMessages() {
    rqm::setMessageObserver([this](std::string_view text) { shown.emplace_back(text); });
  }

  rqm::UiRoot* ui = nullptr;
  std::vector<std::string> shown;
};

}  // namespace testlib
