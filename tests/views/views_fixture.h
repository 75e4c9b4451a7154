#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/device_ops.h"
#include "graphics/draw_state.h"
#include "platform/headless_backend.h"
#include "platform/machine.h"
#include "uibase/constants.h"
#include "uibase/event.h"
#include "uibase/keyboard_source.h"
#include "uibase/mouse_source.h"
#include "views/dispatcher.h"
#include "views/view.h"
#include "views/window_system.h"

// A headless machine on a virtual clock with the 640 x 480 screen, the event
// queue, the keyboard and the mouse, and a small window-system tree: a root
// covering the screen, a desktop, and a menu bar of kMenuHeight at the top.
class ViewsFixture : public ::testing::Test {
 protected:
  static constexpr int16_t kMenuHeight = 20;

  void SetUp() override {
    pc::startHeadlessMachine();
    pc::ScreenMemory& screen = pc::machine().video().screen();
    drawState.pixels = screen.data();
    drawState.screenRect = Rect{0, 0, pc::ScreenMemory::kWidth, pc::ScreenMemory::kHeight};
    drawState.colorMask = 15;
    drawState.clipRect = drawState.screenRect;
    fillDeviceOps(kDevicePlanar16);
    resetState();
    queue = new EventQueue(kEventQueueCapacity);
    installKeyboard(queue, kKeyboardAscii);
    initMouse(queue);
    windowSystem.queue = queue;
    root = new View(nullptr, Point{0, 0}, Point{640, 480});
    root->setBackground(1);
    desktop = new View(root, Point{0, kMenuHeight}, Point{640, 480 - kMenuHeight});
    menuBar = new View(root, Point{0, 0}, Point{640, kMenuHeight});
    menuBar->setBackground(15);
    windowSystem.uiRoot = root;
    windowSystem.desktop = desktop;
    windowSystem.menuBar = menuBar;
    dispatcher = new EventDispatcher(root);
    setCurrentDispatcher(dispatcher);
    at = pc::machine().clock().milliseconds();
  }

  void TearDown() override {
    setCurrentDispatcher(nullptr);
    delete dispatcher;
    root->destroy(DestroyDefault);
    windowSystem = WindowSystemViews{};
    shutdownMouse();
    removeKeyboard();
    delete queue;
    pc::stopMachine();
  }

  // Input is scheduled a tenth of a second apart, so that a press and its
  // release never fall in the same clock tick.
  void later() { at += 100; }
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
  void key(uint16_t keyWord) {
    later();
    pc::headlessBackend()->injectKey(keyWord, 0, at);
  }

  // An idle function that stops the current dispatcher once every injected
  // input is routed and no press is in progress. A modal loop inherits it, so
  // a dialog that does not end returns instead of waiting forever.
  IdleFunction stopWhenQuiet() {
    return [this](int16_t state) {
      if (state == MouseIdle && pc::headlessBackend()->pendingInput() == 0 &&
          queue->eventCount() == 0) {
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

  uint8_t pixel(int x, int y) const { return pc::machine().video().screen().at(x, y); }

  EventQueue* queue = nullptr;
  View* root = nullptr;
  View* desktop = nullptr;
  View* menuBar = nullptr;
  EventDispatcher* dispatcher = nullptr;
  uint64_t at = 0;
};

// BIOS key words of the keys the tests type.
inline constexpr uint16_t kKeyWordTab = 0x0F09;
inline constexpr uint16_t kKeyWordShiftTab = 0x0F00;
inline constexpr uint16_t kKeyWordEnter = 0x1C0D;
inline constexpr uint16_t kKeyWordEsc = 0x011B;
inline constexpr uint16_t kKeyWordX = 0x2D78;
