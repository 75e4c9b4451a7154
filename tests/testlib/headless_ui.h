#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/headless_backend.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "testlib/screen_fixture.h"
#include "uibase/constants.h"
#include "uibase/event_queue.h"
#include "uibase/keyboard_source.h"
#include "uibase/mouse_source.h"
#include "uibase/ui_base_state.h"
#include "views/dispatcher.h"
#include "views/view.h"
#include "views/window_system.h"

namespace testlib {

// Input injected into the headless machine and the loop that routes it, on
// the prepared screen. The input is scheduled a tenth of a second apart, so
// that a press and its release never fall in the same clock tick; `at` is the
// moment of the last input and starts at the clock's time when the fixture
// has set up.
class HeadlessInput : public ScreenFixture {
 public:
  void later(int ms = 100) { at += ms; }
  void moveTo(int x, int y) {
    later();
    pc::headlessBackend()->injectMove(static_cast<int16_t>(x), static_cast<int16_t>(y), at);
  }
  void moveTo(vistel::Point p) { moveTo(p.x, p.y); }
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
  void clickAt(vistel::Point p) { click(p.x, p.y); }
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

  // An idle function that stops the current dispatcher once every injected
  // input is routed and no press is in progress. A modal loop inherits it, so
  // a dialog that does not end returns instead of waiting forever.
  static rqm::IdleFunction stopWhenQuiet() {
    return [](int16_t state) {
      if (state == rqm::MouseIdle && pc::headlessBackend()->pendingInput() == 0 &&
          rqm::windowSystem.queue->eventCount() == 0) {
        rqm::currentDispatcher()->stop();
      }
    };
  }
  // Routes every injected input through the current dispatcher, then returns.
  void runUntilQuiet() {
    rqm::EventDispatcher* d = rqm::currentDispatcher();
    d->idle = stopWhenQuiet();
    d->run();
    d->idle = nullptr;
  }
  // Leaves the quiet stop as the current loop's idle function, for a modal
  // loop that a call started from the test inherits.
  void installQuietStop() { rqm::currentDispatcher()->idle = stopWhenQuiet(); }

  uint64_t at = 0;

 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ScreenFixture::SetUp());
    at = pc::machine().clock().milliseconds();
  }
  // The window system's base and views as before they first started.
  static void resetWindowSystem() {
    rqm::windowSystem.reset();
    rqm::uiBase.reset();
  }
};

// Stands for the application below a dialog or message box and counts the
// messages that reach it while the box is open.
class CountingApplication : public rqm::View {
 public:
  using rqm::View::View;
  int32_t handle(int32_t message) override {
    ++received;
    return rqm::View::handle(message);
  }
  int received = 0;
};

// The third link of the chain, built by hand: on the machine and its
// prepared screen, the event queue, the keyboard, the mouse and a dispatcher
// over a black root view covering the screen: the window system's pieces put
// together without UiRoot, so that a fixture builds only the views it needs
// under the root. (UiRootFixture is the same link as the program builds it.)
class HeadlessViews : public HeadlessInput {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(HeadlessInput::SetUp());
    queue = new rqm::EventQueue(rqm::kEventQueueCapacity);
    rqm::installKeyboard(queue, rqm::kKeyboardAscii);
    rqm::initMouse(queue);
    rqm::windowSystem.queue = queue;
    root = new rqm::View(nullptr, vistel::Point{0, 0},
                         vistel::Point{pc::ScreenMemory::kWidth, pc::ScreenMemory::kHeight});
    root->setBackground(0);
    rqm::windowSystem.uiRoot = root;
    dispatcher = new rqm::EventDispatcher(root);
    rqm::setCurrentDispatcher(dispatcher);
  }

  void TearDown() override {
    rqm::setCurrentDispatcher(nullptr);
    delete dispatcher;
    root->destroy(rqm::DestroyDefault);
    rqm::shutdownMouse();
    rqm::removeKeyboard();
    delete queue;
    resetWindowSystem();
    HeadlessInput::TearDown();
  }

  rqm::EventQueue* queue = nullptr;
  rqm::View* root = nullptr;
  rqm::EventDispatcher* dispatcher = nullptr;
};

}  // namespace testlib
