/*
 * Runs the application as a view the size of the desktop, which takes the focus on construction,
 * then repaints, initializes and enters the current dispatcher's loop.
 */
#include "views/application.h"

#include "views/dispatcher.h"
#include "views/drawing.h"
#include "views/window_system.h"

namespace rqm {

Application::Application()
    : View(windowSystem.desktop, vistel::Point{},
           windowSystem.desktop != nullptr ? windowSystem.desktop->size : vistel::Point{}) {
  if (EventDispatcher* d = currentDispatcher()) d->setFocus(this);
}

int32_t Application::handle(int32_t) {
  stop();
  return MsgHandled;
}

int16_t Application::initialize() {
  return 1;
}

void Application::run() {
  if (windowSystem.uiRoot != nullptr) redraw(windowSystem.uiRoot);
  // The interface is already painted here; a zero result returns without entering the loop.
  if (initialize() == 0) return;
  if (EventDispatcher* d = currentDispatcher()) d->run();
}

void Application::stop() {
  if (EventDispatcher* d = currentDispatcher()) d->stop();
}

}  // namespace rqm
