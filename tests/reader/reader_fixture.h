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
#include "reader/app_state.h"
#include "reader/command_interpreter.h"
#include "reader/reader.h"
#include "reader/send_message.h"
#include "reader/timers.h"
#include "script/script_state.h"
#include "support/beep.h"
#include "support/book_writer.h"
#include "support/support_state.h"
#include "testlib/book_dir.h"
#include "testlib/headless_ui.h"
#include "testlib/message_log.h"
#include "testlib/test_book.h"
#include "uibase/constants.h"
#include "uibase/event_queue.h"
#include "uibase/keyboard_source.h"
#include "uibase/mouse_source.h"
#include "views/dispatcher.h"
#include "views/window_system.h"
#include "widgets/widgets_state.h"

namespace testlib {

// The last link of the fixture chain: the window system's pieces put
// together by hand (HeadlessViews) with a desktop below where the menu bar
// would be, and a Reader made in it. The window system is not marked as
// running, so messages are shown as text and collected by the log instead of
// waiting in a modal box. The reader's libraries are as before reading
// starts once the test is over.
class ReaderFixture : public HeadlessViews {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(HeadlessViews::SetUp());
    rqm::windowSystem.uiRoot = nullptr;
    vistel::driver.defaultFont = vistel::sysVga14Font();
    desktop =
        new rqm::View(root, vistel::Point{0, kMenuHeight}, vistel::Point{640, 480 - kMenuHeight});
    rqm::windowSystem.desktop = desktop;
    resetReaderLibraries();
  }

  void TearDown() override {
    if (reader != nullptr) reader->destroy(rqm::DestroyDefault);
    resetReaderLibraries();
    rqm::widgets.reset();
    HeadlessViews::TearDown();
  }

  // The reader's libraries as before reading starts.
  static void resetReaderLibraries() {
    nuvra::appState.reset();
    nuvra::contentState.reset();
    nuvra::scriptState.reset();
    nuvra::supportState.reset();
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

  // Routes every injected input through the dispatcher, the reader's idle
  // work going on meanwhile, then returns.
  void runUntilQuiet() {
    const rqm::IdleFunction readerIdle = dispatcher->idle;
    const rqm::IdleFunction stop = stopWhenQuiet();
    dispatcher->idle = [readerIdle, stop](int16_t state) {
      if (readerIdle) readerIdle(state);
      stop(state);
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
  // A click, and time enough after it that the next press is no double click.
  void clickAt(vistel::Point p) {
    HeadlessInput::clickAt(p);
    later(2000);
  }

  static constexpr int16_t kMenuHeight = 20;
  BookDir dir;
  MessageLog log;
  rqm::View* desktop = nullptr;
  nuvra::Reader* reader = nullptr;
};

}  // namespace testlib
