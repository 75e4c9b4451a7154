#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/card.h"
#include "content/content_state.h"
#include "fuzz_support.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "platform/machine.h"
#include "reader/app_state.h"
#include "reader/reader.h"
#include "reader/timers.h"
#include "script/dispatch.h"
#include "support/globuf.h"
#include "testlib/reading_state.h"
#include "uibase/constants.h"
#include "uibase/event_queue.h"
#include "uibase/keyboard_source.h"
#include "uibase/mouse_source.h"
#include "views/dispatcher.h"
#include "views/view.h"
#include "views/window_system.h"
#include "widgets/message_box.h"

// What the fuzz targets that run a whole Reader share: the window system's
// pieces a Reader lives in, made once on the virtual clock, and the checks of
// a reading's state between two messages.
namespace fuzz {

// The event queue, keyboard, mouse, a root view with the desktop and the
// dispatcher, as the window system builds them; it is not marked as running,
// so messages are counted instead of waiting in a modal box. Programs named
// by "run" are refused.
class ReaderStage {
 public:
  static ReaderStage& get() {
    static ReaderStage stage;
    return stage;
  }

  // A Reader over bookName.nvb of the scratch directory, started as the
  // program starts it; null when the book does not open.
  nuvra::Reader* start(const std::string& bookName) {
    messages = 0;
    auto* reader = new nuvra::Reader(bookName);
    if (reader->initialize() == 1) return reader;
    finish(reader);
    return nullptr;
  }

  void finish(nuvra::Reader* reader) {
    reader->destroy(rqm::DestroyDefault);
    dispatcher->focus = root;
    dispatcher->idle = nullptr;
    // The list keeps its storage once emptied; that is not memory lost by a run.
    nuvra::appState.timerList.shrink_to_fit();
    nuvra::contentState.clickedObject = nullptr;
    nuvra::contentState.lastPressed = nullptr;
    nuvra::contentState.doublePress = false;
  }

  size_t messages = 0;
  int32_t runs = 0;
  rqm::View* root = nullptr;
  rqm::EventDispatcher* dispatcher = nullptr;

 private:
  static constexpr int16_t kMenuHeight = 20;

  ReaderStage() {
    prepare();
    pc::machine().clock().useVirtualTime(true);
    pc::machine().refuseRuns = true;
    pc::machine().onRunProgram = [this](const std::string&, const std::vector<std::string>&) {
      ++runs;
    };
    vistel::driver.defaultFont = vistel::sysVga14Font();
    auto* queue = new rqm::EventQueue(rqm::kEventQueueCapacity);
    rqm::installKeyboard(queue, rqm::kKeyboardAscii);
    rqm::initMouse(queue);
    rqm::windowSystem.queue = queue;
    root = new rqm::View(nullptr, vistel::Point{0, 0}, vistel::Point{640, 480});
    root->setBackground(0);
    rqm::windowSystem.desktop = new rqm::View(root, vistel::Point{0, kMenuHeight},
                                              vistel::Point{640, int16_t(480 - kMenuHeight)});
    dispatcher = new rqm::EventDispatcher(root);
    rqm::setCurrentDispatcher(dispatcher);
    rqm::setMessageObserver([this](std::string_view) { ++messages; });
    rqm::windowSystem.inheritIdleCallback = true;
  }
};

inline bool isPageOf(const std::vector<std::string>& pages, const nuvra::PageName& name) {
  for (const std::string& p : pages)
    if (name.view() == p) return true;
  return false;
}

// Between two messages nothing of one delivery is left over, no timer
// belongs to what is gone, and the reading stands on a page of the book.
inline void checkBetweenMessages(nuvra::Reader& reader, const std::vector<std::string>& pages) {
  const std::string delivery = testlib::deliveryProblem(reader);
  check(delivery.empty(), delivery.c_str());
  if (reader.bookOpen())
    check(isPageOf(pages, reader.pageShown()), "the page shown is not a page of the book");
  const std::string timers = testlib::timersProblem(reader);
  check(timers.empty(), timers.c_str());
}

}  // namespace fuzz
