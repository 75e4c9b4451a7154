#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/card.h"
#include "content/content_globals.h"
#include "content/object_clicks.h"
#include "fuzz_support.h"
#include "graphics/font.h"
#include "platform/machine.h"
#include "reader/reader.h"
#include "reader/timers.h"
#include "script/dispatch.h"
#include "support/globuf.h"
#include "uibase/constants.h"
#include "uibase/event.h"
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
  Reader* start(const std::string& bookName) {
    messages = 0;
    auto* reader = new Reader(bookName);
    if (reader->initialize() == 1) return reader;
    finish(reader);
    return nullptr;
  }

  void finish(Reader* reader) {
    reader->destroy(DestroyDefault);
    dispatcher->focus = root;
    dispatcher->idle = nullptr;
    // The list keeps its storage once emptied; that is not memory lost by a run.
    timerList.shrink_to_fit();
    clickedObject = nullptr;
    lastPressed = nullptr;
    doublePress = 0;
  }

  size_t messages = 0;
  int32_t runs = 0;
  View* root = nullptr;
  EventDispatcher* dispatcher = nullptr;

 private:
  static constexpr int16_t kMenuHeight = 20;

  ReaderStage() {
    prepare();
    pc::machine().clock().useVirtualTime(true);
    pc::machine().refuseRuns = true;
    pc::machine().onRunProgram = [this](const std::string&, const std::vector<std::string>&) {
      ++runs;
    };
    defaultFont = sysVga14Font();
    auto* queue = new EventQueue(kEventQueueCapacity);
    installKeyboard(queue, kKeyboardAscii);
    initMouse(queue);
    windowSystem.queue = queue;
    root = new View(nullptr, Point{0, 0}, Point{640, 480});
    root->setBackground(0);
    windowSystem.desktop =
        new View(root, Point{0, kMenuHeight}, Point{640, int16_t(480 - kMenuHeight)});
    dispatcher = new EventDispatcher(root);
    setCurrentDispatcher(dispatcher);
    setMessageObserver([this](std::string_view) { ++messages; });
    inheritIdleCallback = 1;
  }
};

inline bool isPageOf(const std::vector<std::string>& pages, const PageName& name) {
  for (const std::string& p : pages)
    if (name.view() == p) return true;
  return false;
}

// A timer or blinker that belongs to something already destroyed would fire
// into freed memory: every owner must be the reader, a card or an object of
// a card, and every blinking view an object of a card.
inline void checkTimers(Reader& reader) {
  const auto onCard = [](Card& card, const void* p) {
    for (View* v = card.firstChild; v != nullptr; v = v->next) {
      if (static_cast<const void*>(v) == p) return true;
      if (static_cast<const void*>(static_cast<ScriptObject*>(dynamic_cast<PageObject*>(v))) == p)
        return true;
    }
    return false;
  };
  for (const auto& timer : timerList) {
    const ScriptObject* owner = timer->owner;
    const bool liveOwner = owner == nullptr || owner == &reader.script() ||
                           owner == reader.pageCard || owner == reader.backgroundCard ||
                           onCard(*reader.pageCard, owner) || onCard(*reader.backgroundCard, owner);
    check(liveOwner, "a timer belongs to a script holder that is gone");
    if (View* target = timer->blinkTarget())
      check(onCard(*reader.pageCard, target) || onCard(*reader.backgroundCard, target),
            "a blinker blinks a view that is gone");
  }
}

// Between two messages nothing of one delivery is left over, and the reading
// stands on a page of the book with its stack and trail within their sizes.
inline void checkBetweenMessages(Reader& reader, const std::vector<std::string>& pages) {
  check(reader.pendingAction == PendingNone && reader.noTrail == 0, "a navigation is left pending");
  check(deliveryDepth() == 0, "a delivery did not unwind");
  check(globuf().isFree == 1, "Globuf not given back");
  check(reader.gosubStack.count <= reader.gosubStack.capacity, "gosub stack past its capacity");
  check(reader.trail.count <= reader.trail.capacity, "trail past its capacity");
  if (reader.bookOpen())
    check(isPageOf(pages, reader.pageShown()), "the page shown is not a page of the book");
  checkTimers(reader);
}

}  // namespace fuzz
