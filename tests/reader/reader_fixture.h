#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "content/content_state.h"
#include "graphics/device_ops.h"
#include "graphics/draw_state.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "platform/headless_backend.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "reader/command_interpreter.h"
#include "reader/reader.h"
#include "reader/send_message.h"
#include "reader/timers.h"
#include "support/beep.h"
#include "support/book_writer.h"
#include "testlib/book_dir.h"
#include "testlib/message_log.h"
#include "uibase/constants.h"
#include "uibase/event_queue.h"
#include "uibase/keyboard_source.h"
#include "uibase/mouse_source.h"
#include "views/dispatcher.h"
#include "views/window_system.h"

namespace testlib {

// A book under construction: its page index in book order, its cards and
// its global file. Cards log their events with "showMsg", so that the
// message log reads as the order of events.
struct TestBook {
  std::string name = "storia";
  std::vector<std::pair<std::string, std::string>> pages;  // page, background
  std::map<std::string, std::string> cards;                // card name -> file text
  std::string global;

  // A page whose card logs "<page> @openPage" and "<page> @closePage". Its
  // own script lines (given without their ':' markers) come first, so their
  // handlers win, and its object records last.
  TestBook& page(const std::string& page, const std::string& background = "",
                 const std::string& script = "", const std::string& objects = "") {
    pages.emplace_back(page, background);
    cards[page] = "=\r\n" + marked(script) + handler("@openPage", page) +
                  handler("@closePage", page) + objects;
    return *this;
  }
  // A page whose card logs nothing: its events go on up the chain.
  TestBook& plainPage(const std::string& page, const std::string& background = "",
                      const std::string& script = "", const std::string& objects = "") {
    pages.emplace_back(page, background);
    cards[page] = "=\r\n" + marked(script) + objects;
    return *this;
  }
  // A background whose card logs "<name> @openBkg" and "<name> @closeBkg".
  TestBook& background(const std::string& name, const std::string& objects = "") {
    cards[name] = "=\r\n" + handler("@openBkg", name) + handler("@closeBkg", name) + objects;
    return *this;
  }
  // The book script, given without its ':' markers.
  TestBook& bookScript(const std::string& script) {
    global = marked(script);
    return *this;
  }

  static std::string handler(const std::string& event, const std::string& card) {
    return "::" + event + "\r\n:showMsg \"" + card + " " + event + "\"\r\n";
  }
  static std::string marked(const std::string& script) {
    std::string out;
    size_t start = 0;
    while (start < script.size()) {
      size_t end = script.find('\n', start);
      if (end == std::string::npos) end = script.size();
      out += ":" + script.substr(start, end - start) + "\r\n";
      start = end + 1;
    }
    return out;
  }

  nuvra::BookWriter writer() const {
    nuvra::BookWriter w;
    w.addMember(name, ".ver", std::string{1, 0, 2, 2});
    std::string index;
    for (const auto& [page, background] : pages)
      index += page + " " + background + "\r\n";
    w.addMember(name, ".pgx", index);
    if (!global.empty()) w.addMember(name, ".glb", global);
    for (const auto& [card, text] : cards)
      w.addMember(card, ".crd", text);
    return w;
  }
};

// A headless machine on the virtual clock with the screen, the event queue,
// the keyboard, the mouse, a desktop and a dispatcher, and a Reader made in
// it. The window system is not marked as running, so messages are shown as
// text and collected by the log instead of waiting in a modal box.
class ReaderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::startHeadlessMachine();
    pc::machine().clock().useVirtualTime(true);
    pc::ScreenMemory& screen = pc::machine().video().screen();
    vistel::driver.draw.pixels = screen.data();
    vistel::driver.draw.screenRect =
        vistel::Rect{0, 0, pc::ScreenMemory::kWidth, pc::ScreenMemory::kHeight};
    vistel::driver.draw.colorMask = 15;
    vistel::driver.draw.clipRect = vistel::driver.draw.screenRect;
    vistel::fillDeviceOps(vistel::kDevicePlanar16);
    vistel::resetState();
    savedDefaultFont = vistel::driver.defaultFont;
    vistel::driver.defaultFont = vistel::sysVga14Font();
    queue = new rqm::EventQueue(rqm::kEventQueueCapacity);
    rqm::installKeyboard(queue, rqm::kKeyboardAscii);
    rqm::initMouse(queue);
    rqm::windowSystem.queue = queue;
    root = new rqm::View(nullptr, vistel::Point{0, 0}, vistel::Point{640, 480});
    root->setBackground(0);
    desktop =
        new rqm::View(root, vistel::Point{0, kMenuHeight}, vistel::Point{640, 480 - kMenuHeight});
    rqm::windowSystem.desktop = desktop;
    dispatcher = new rqm::EventDispatcher(root);
    rqm::setCurrentDispatcher(dispatcher);
    at = pc::machine().clock().milliseconds();
    nuvra::contentState.clickedObject = nullptr;
    nuvra::contentState.lastPressed = nullptr;
  }

  void TearDown() override {
    if (reader != nullptr) reader->destroy(rqm::DestroyDefault);
    rqm::setCurrentDispatcher(nullptr);
    delete dispatcher;
    root->destroy(rqm::DestroyDefault);
    rqm::windowSystem.reset();
    rqm::shutdownMouse();
    rqm::removeKeyboard();
    delete queue;
    vistel::driver.defaultFont = savedDefaultFont;
    rqm::windowSystem.inheritIdleCallback = true;
    pc::stopMachine();
  }

  // Writes the book and starts reading it; the log is emptied afterwards
  // unless keepLog.
  void open(const TestBook& book, bool keepLog = false) {
    dir.writeBook(book.name + ".nvb", book.writer());
    reader = new nuvra::Reader(book.name);
    ASSERT_EQ(reader->initialize(), 1) << joined();
    if (!keepLog) log.messages.clear();
  }

  // A message sent as a menu command sends it: to the page card.
  nuvra::CommandResult send(const char* text) {
    return nuvra::sendMessage(*reader, *reader->pageCard, text);
  }
  std::string page() const { return std::string(reader->pageShown().view()); }
  std::vector<std::string> take() {
    std::vector<std::string> out = std::move(log.messages);
    log.messages.clear();
    return out;
  }
  std::string joined() const {
    std::string out;
    for (const std::string& m : log.messages)
      out += "[" + m + "]";
    return out;
  }

  // The reader's idle function, as the event loop calls it.
  void idle() { dispatcher->idle(rqm::MouseIdle); }
  // Moves the virtual clock by ms.
  static void wait(uint64_t ms) { pc::machine().clock().advance(ms); }

  // Routes every injected input through the dispatcher, then returns.
  void runUntilQuiet() {
    rqm::IdleFunction readerIdle = dispatcher->idle;
    dispatcher->idle = [this, readerIdle](int16_t state) {
      if (readerIdle) readerIdle(state);
      if (state == rqm::MouseIdle && pc::headlessBackend()->pendingInput() == 0 &&
          queue->eventCount() == 0) {
        rqm::currentDispatcher()->stop();
      }
    };
    dispatcher->run();
    dispatcher->idle = readerIdle;
  }
  // The gosub stack's names from the bottom, each followed by a space.
  std::string stack() const {
    std::string names;
    for (uint16_t i = 0; i < reader->gosubStack.count; ++i)
      names += std::string(reader->gosubStack.names[i].view()) + " ";
    return names;
  }
  // The refusal beeps (errorBeep) sounded since the last call.
  static int beeps() {
    int n = 0;
    for (const pc::SpeakerEvent& e : pc::machine().speaker().log())
      if (e.hz == nuvra::kErrorBeepHz && e.durationMs == nuvra::kErrorBeepMs) ++n;
    pc::machine().speaker().clearLog();
    return n;
  }
  void clickAt(vistel::Point p) {
    at += 100;
    pc::headlessBackend()->injectMove(p.x, p.y, at);
    at += 100;
    pc::headlessBackend()->injectButtons(pc::kMouseButtonLeft, at);
    at += 100;
    pc::headlessBackend()->injectButtons(0, at);
    at += 2000;
  }

  static constexpr int16_t kMenuHeight = 20;
  BookDir dir;
  MessageLog log;
  const vistel::Font* savedDefaultFont = nullptr;
  rqm::EventQueue* queue = nullptr;
  rqm::View* root = nullptr;
  rqm::View* desktop = nullptr;
  rqm::EventDispatcher* dispatcher = nullptr;
  nuvra::Reader* reader = nullptr;
  uint64_t at = 0;
};

}  // namespace testlib
