/*
 * Brings the interface up around one root view and takes it down again. The constructor works in
 * order of need: display and font first, then the event queue that keyboard and mouse are given,
 * the views, and the dispatcher that refers to them. Last it fills in windowSystem, through which
 * the parts are shared. destroy() and the destructor both lead to stop(), which does its work
 * once.
 */
#include "widgets/ui_root.h"

#include "graphics/draw_state.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "graphics/graphics_port.h"
#include "graphics/primitives.h"
#include "uibase/constants.h"
#include "uibase/event_queue.h"
#include "uibase/keyboard_source.h"
#include "uibase/mouse_source.h"
#include "uibase/start_checks.h"
#include "uibase/window_base.h"
#include "views/color_scheme.h"
#include "views/dispatcher.h"
#include "views/window_system.h"
#include "widgets/menu_bar.h"

namespace rqm {

UiRoot::UiRoot(int16_t deviceId, int32_t memoryNeeded, const vistel::Font* font) {
  // Measured before the queue and the views are allocated, because stop() hands it to
  // checkLostMemory for comparison.
  startFree = freeHeapMemory();
  if (!checkFreeMemory(memoryNeeded) || !checkDosVersion()) {
    // Nothing has been opened yet, so stop() skips the teardown in this case but still runs the
    // two memory checks.
    failed = true;
    return;
  }
  vistel::openPort(vistel::driver.port, deviceId);  // the result is not examined
  vistel::driver.defaultFont = font != nullptr ? font : vistel::sysVga14Font();
  vistel::setFont(vistel::driver.defaultFont);
  queue_ = new EventQueue(kEventQueueCapacity);
  installKeyboard(queue_, kKeyboardAscii);
  initMouse(queue_);
  if (mousePresent()) {
    setCursorColorTable(windowSystem.colorScheme.data());
    setCursorShape(vistel::stdArrowFont(), 0, 0);
    vistel::Rect screen;
    vistel::getScreenRect(screen);
    setMouseRange(screen);
    setMickeyRatio(kCursorMickeyRatio, kCursorMickeyRatio);
    showCursor();
  }
  opaque = true;  // the background covers every pixel
  resize(vistel::Point{vistel::screenWidth(), vistel::screenHeight()});

  desktop_ = new View();
  desktop_->setParent(this);
  desktop_->owner = this;
  menuBar_ = new MenuBar(this);  // as wide as the screen
  const int16_t h = menuBar_->preferredSize.y;
  // The desktop takes what the bar leaves: with a screen 480 high and a bar of 20, it is 460 high
  // and starts at 20.
  desktop_->resize(vistel::Point{size.x, static_cast<int16_t>(size.y - h)});
  desktop_->moveTo(vistel::Point{0, h});

  dispatcher_ = new EventDispatcher(this);
  dispatcher_->keyFirst = menuBar_;
  dispatcher_->menuView = menuBar_;
  setCurrentDispatcher(dispatcher_);
  windowSystem.queue = queue_;
  windowSystem.uiRoot = this;
  windowSystem.desktop = desktop_;
  windowSystem.menuBar = menuBar_;
}

void UiRoot::destroy(int16_t flags) {
  stop();
  View::destroy(flags);
}

UiRoot::~UiRoot() {
  stop();
}

void UiRoot::stop() {
  if (stopped_) return;
  // Set before the work begins, so that a further call, as from the destructor after destroy(),
  // returns at once.
  stopped_ = true;
  if (!failed) {
    hideCursor();
    // The window system as before it started: no views, no dispatcher, the
    // default colours.
    windowSystem.reset();
    delete dispatcher_;
    menuBar_->destroy(DestroyDefault);
    desktop_->destroy(DestroyDefault);
    // Mouse and keyboard were given the queue, so they are shut down before it is deleted.
    shutdownMouse();
    removeKeyboard();
    delete queue_;
    vistel::closePort(vistel::driver.port);
  }
  checkLostMemory(startFree);
  checkHeap();
}

void UiRoot::draw() {
  vistel::setColor(schemeColor(SchemeScreen));
  vistel::fillRect(visible);
  // The second fill colours just the pixels the pattern sets; the others keep the solid colour
  // from the first.
  vistel::setPattern(vistel::GreyPattern.data());
  vistel::setColor(schemeColor(SchemeScreenPattern));
  vistel::fillRect(visible);
  vistel::solidPattern();
}

}  // namespace rqm
