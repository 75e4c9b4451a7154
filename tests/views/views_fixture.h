#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/bios_keys.h"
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

// The BIOS key word of the x key, which nothing takes.
inline constexpr uint16_t kKeyWordX = static_cast<uint16_t>(pc::scanCodeOf('x') << 8 | 'x');

}  // namespace rqm
