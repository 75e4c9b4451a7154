#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "testlib/ui_root_fixture.h"
#include "uibase/event.h"
#include "views/dispatcher.h"
#include "views/drawing.h"
#include "views/window_system.h"
#include "widgets/menu_bar.h"
#include "widgets/menu_item.h"
#include "widgets/menu_separator.h"
#include "widgets/sub_menu.h"
#include "widgets/sub_menu_item.h"

namespace rqm {

// Stands for the application: records the commands and keys that reach it
// and the presses that fall through to it.
class CommandLog : public View {
 public:
  using View::View;
  int32_t handle(int32_t message) override {
    if (message == MsgKey) {
      keys.push_back(currentDispatcher()->keyCode);
    } else if (message == MsgMouseDown) {
      ++presses;
    } else if (message > 0) {
      commands.push_back(message);
    }
    return MsgHandled;
  }
  std::vector<int32_t> commands;
  std::vector<uint16_t> keys;
  int presses = 0;
};

// The window system on the headless machine with a bar of two menus built as
// the reader builds its own, and an application view holding the focus.
class MenuTest : public testlib::UiRootFixture {
 public:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiRootFixture::SetUp());
    bar = static_cast<MenuBar*>(windowSystem.menuBar);
    file = new SubMenuItem("~File", nullptr);
    addToSubMenu(file, about = new MenuItem("~Informazioni\tF1", 100, nullptr));
    addToSubMenu(file, new MenuSeparator());
    addToSubMenu(file, open = new MenuItem("~Apri nuovo libro", 101, nullptr));
    addToSubMenu(file, restart = new MenuItem("Ricomincia Lettura", 102, nullptr));
    addToSubMenu(file, resume = new MenuItem("~Riprendi\tF3", 103, nullptr));
    addToSubMenu(file, new MenuSeparator());
    addToSubMenu(file, quit = new MenuItem("~Esci\tAlt-F4", 120, nullptr));
    restart->setEnabled(false, false);
    resume->setEnabled(false, false);
    go = new SubMenuItem("~Vai", nullptr);
    addToSubMenu(go, first = new MenuItem("~Indice\tHome", 200, nullptr));
    addToSubMenu(go, next = new MenuItem("~Pagina Successiva\t\t", 202, nullptr));
    addToSubMenu(go, marked = new MenuItem("Segnalibro", 300, nullptr, true, true));
    addItem(addItem(bar, file), go);
    app = new CommandLog(windowSystem.desktop, vistel::Point{}, windowSystem.desktop->size);
    currentDispatcher()->setFocus(app);
    redraw(ui);
  }
  void TearDown() override {
    if (ui != nullptr) {
      // The headless screen keeps its frame after the loop has run, which
      // the memory check at stop reports; that is not the menus' concern.
      testing::internal::CaptureStdout();
      ui->destroy(DestroyDefault);
      ui = nullptr;
      testing::internal::GetCapturedStdout();
    }
    UiRootFixture::TearDown();
  }

  static vistel::Point centre(const View* v) {
    return vistel::Point{static_cast<int16_t>((v->bounds.x1 + v->bounds.x2) / 2),
                         static_cast<int16_t>((v->bounds.y1 + v->bounds.y2) / 2)};
  }

  // Nothing lit, no pop-up shown, and the application has the focus back.
  void expectClosed() {
    EXPECT_FALSE(file->focused);
    EXPECT_FALSE(go->focused);
    EXPECT_TRUE(file->subMenu->hidden);
    EXPECT_TRUE(go->subMenu->hidden);
    EXPECT_EQ(currentDispatcher()->focus, app);
    EXPECT_EQ(currentDispatcher()->modal, nullptr);
    EXPECT_EQ(bar->owner, app);
  }

  MenuBar* bar = nullptr;
  SubMenuItem* file = nullptr;
  SubMenuItem* go = nullptr;
  MenuItem* about = nullptr;
  MenuItem* open = nullptr;
  MenuItem* restart = nullptr;
  MenuItem* resume = nullptr;
  MenuItem* quit = nullptr;
  MenuItem* first = nullptr;
  MenuItem* next = nullptr;
  MenuItem* marked = nullptr;
  CommandLog* app = nullptr;
};

// BIOS key words of the keys the tests type.
inline constexpr uint16_t kWordF10 = 0x4400;
inline constexpr uint16_t kWordAltF = 0x2100;
inline constexpr uint16_t kWordAltV = 0x2F00;
inline constexpr uint16_t kWordAltX = 0x2D00;
inline constexpr uint16_t kWordEnter = 0x1C0D;
inline constexpr uint16_t kWordEsc = 0x011B;
inline constexpr uint16_t kWordUp = 0x4800;
inline constexpr uint16_t kWordDown = 0x5000;
inline constexpr uint16_t kWordLeft = 0x4B00;
inline constexpr uint16_t kWordRight = 0x4D00;
inline constexpr uint16_t kWordHome = 0x4700;
inline constexpr uint16_t kWordEnd = 0x4F00;
inline constexpr uint16_t kWordA = 0x1E61;
inline constexpr uint16_t kWordF = 0x2166;
inline constexpr uint16_t kWordR = 0x1372;
inline constexpr uint16_t kWordV = 0x2F76;

}  // namespace rqm
