#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/card.h"
#include "content/card_file.h"
#include "content/content_globals.h"
#include "content/content_messages.h"
#include "content/object_clicks.h"
#include "content/page_object.h"
#include "graphics/device_ops.h"
#include "graphics/draw_state.h"
#include "graphics/font.h"
#include "platform/headless_backend.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "support/book_archive.h"
#include "testlib/book_dir.h"
#include "uibase/constants.h"
#include "uibase/event.h"
#include "uibase/keyboard_source.h"
#include "uibase/mouse_source.h"
#include "views/dispatcher.h"
#include "views/view.h"
#include "views/window_system.h"

namespace testlib {

// Stands where the reader is: the owner of the page area, where the answers
// of the page objects arrive. It keeps the event name and the object of each
// CmdDeliverClick, as the reader would run them.
class ClickRecorder : public View {
 public:
  struct Delivery {
    std::string name;
    const PageObject* object;
  };
  using View::View;
  int32_t handle(int32_t message) override {
    if (message != CmdDeliverClick) return View::handle(message);
    deliveries.push_back(Delivery{handlerNameBuffer, clickedObject});
    return MsgHandled;
  }
  std::vector<Delivery> deliveries;
};

// A headless machine on a virtual clock with the screen, the event queue,
// the keyboard, the mouse and a dispatcher, and the reader's page area: a
// 610 x 350 view holding the background card and, above it, the page card,
// linked into the script chain as the reader links them. Card files are
// written as loose files of a temporary current directory.
class PageAreaFixture : public ::testing::Test {
 protected:
  static constexpr Point kPageAreaOrigin{15, 48};
  static constexpr Point kPageAreaSize{610, 350};

  void SetUp() override {
    pc::startHeadlessMachine();
    pc::ScreenMemory& screen = pc::machine().video().screen();
    drawState.pixels = screen.data();
    drawState.screenRect = Rect{0, 0, pc::ScreenMemory::kWidth, pc::ScreenMemory::kHeight};
    drawState.colorMask = 15;
    drawState.clipRect = drawState.screenRect;
    fillDeviceOps(kDevicePlanar16);
    resetState();
    savedDefaultFont = defaultFont;
    defaultFont = sysVga14Font();
    queue = new EventQueue(kEventQueueCapacity);
    installKeyboard(queue, kKeyboardAscii);
    initMouse(queue);
    windowSystem.queue = queue;
    root = new View(nullptr, Point{0, 0}, Point{640, 480});
    root->setBackground(0);
    windowSystem.uiRoot = root;
    reader = new ClickRecorder(root, Point{0, 0}, Point{640, 480});
    pageArea = new View(reader, kPageAreaOrigin, kPageAreaSize);
    background = new Card(pageArea);
    page = new Card(pageArea);
    page->ScriptObject::parent = background;
    background->objectScriptLink = page;
    page->objectScriptLink = page;
    pageCard = page;
    backgroundCard = background;
    dispatcher = new EventDispatcher(root);
    setCurrentDispatcher(dispatcher);
    at = pc::machine().clock().milliseconds();
    lastPressed = nullptr;
    doublePress = 0;
    clickedObject = nullptr;
  }

  void TearDown() override {
    setCurrentDispatcher(nullptr);
    delete dispatcher;
    pageCard = nullptr;
    backgroundCard = nullptr;
    root->destroy(DestroyDefault);
    windowSystem = WindowSystemViews{};
    shutdownMouse();
    removeKeyboard();
    delete queue;
    defaultFont = savedDefaultFont;
    pc::stopMachine();
  }

  // Writes name.crd and loads it into card; the load's result.
  int16_t load(Card& card, const std::string& name, const std::string& bytes) {
    dir.writeFile(name + ".crd", bytes);
    return loadCard(card, name.c_str(), noArchive);
  }

  // The card's objects, in list order.
  static std::vector<PageObject*> objectsOf(Card& card) {
    std::vector<PageObject*> objects;
    for (View* v = card.firstChild; v != nullptr; v = v->next) {
      objects.push_back(dynamic_cast<PageObject*>(v));
    }
    return objects;
  }

  // Input a tenth of a second apart: a press and its release never share a
  // clock tick, and two presses 200 ms apart make a double click.
  void later() { at += 100; }
  void clickAt(Point p) {
    later();
    pc::headlessBackend()->injectMove(p.x, p.y, at);
    later();
    pc::headlessBackend()->injectButtons(pc::kMouseButtonLeft, at);
    later();
    pc::headlessBackend()->injectButtons(0, at);
  }
  // Some time with no input, long enough to end any double click.
  void pause() { at += 2000; }

  // Routes every injected input through the dispatcher, then returns.
  void runUntilQuiet() {
    dispatcher->idle = [this](int16_t state) {
      if (state == MouseIdle && pc::headlessBackend()->pendingInput() == 0 &&
          queue->eventCount() == 0) {
        currentDispatcher()->stop();
      }
    };
    dispatcher->run();
    dispatcher->idle = nullptr;
  }

  // The screen position of a point inside an object.
  static Point inside(const PageObject& object, int dx = 5, int dy = 5) {
    return Point{static_cast<int16_t>(object.bounds.x1 + dx),
                 static_cast<int16_t>(object.bounds.y1 + dy)};
  }

  BookDir dir;
  BookArchive noArchive;  // closed: card files are loose files
  const Font* savedDefaultFont = nullptr;
  EventQueue* queue = nullptr;
  View* root = nullptr;
  ClickRecorder* reader = nullptr;
  View* pageArea = nullptr;
  Card* background = nullptr;
  Card* page = nullptr;
  EventDispatcher* dispatcher = nullptr;
  uint64_t at = 0;
};

}  // namespace testlib
