#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "testlib/headless_ui.h"
#include "views/view.h"
#include "views/window_system.h"

namespace rqm {

// The headless window-system pieces with a small tree under a root of colour
// 1: a desktop, and a menu bar of kMenuHeight at the top.
class ViewsFixture : public testlib::HeadlessViews {
 protected:
  static constexpr int16_t kMenuHeight = 20;

  void SetUp() override {
    HeadlessViews::SetUp();
    root->setBackground(1);
    desktop = new View(root, vistel::Point{0, kMenuHeight}, vistel::Point{640, 480 - kMenuHeight});
    menuBar = new View(root, vistel::Point{0, 0}, vistel::Point{640, kMenuHeight});
    menuBar->setBackground(15);
    windowSystem.desktop = desktop;
    windowSystem.menuBar = menuBar;
  }

  View* desktop = nullptr;
  View* menuBar = nullptr;
};

// BIOS key words of the keys the tests type.
inline constexpr uint16_t kKeyWordTab = 0x0F09;
inline constexpr uint16_t kKeyWordShiftTab = 0x0F00;
inline constexpr uint16_t kKeyWordEnter = 0x1C0D;
inline constexpr uint16_t kKeyWordEsc = 0x011B;
inline constexpr uint16_t kKeyWordX = 0x2D78;

}  // namespace rqm
