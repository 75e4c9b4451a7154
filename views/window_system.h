#pragma once

#include "views/color_scheme.h"

namespace rqm {

class EventDispatcher;
class EventQueue;
class View;

// What the window system keeps as its single instance, `windowSystem`.
struct WindowSystemState {
  // The fixed parts of the running window system, set by UiRoot while it
  // starts and cleared when it stops; all null while it does not run.
  EventQueue* queue = nullptr;  // where the keyboard and mouse sources post
  View* uiRoot = nullptr;       // covers the screen
  View* desktop = nullptr;      // the area below the menu bar; holds the application
  View* menuBar = nullptr;
  // The one current dispatcher (currentDispatcher()); null before the window
  // system starts.
  EventDispatcher* dispatcher = nullptr;
  // Whether the dispatcher of a modal dialog takes over the idle function of
  // the one it interrupts.
  bool inheritIdleCallback = true;
  // The colours every class of the window interface paints with.
  ColorSchemeTable colorScheme = kDefaultColorScheme;

  // As before the window system first started.
  void reset() { *this = WindowSystemState{}; }
};

inline constinit WindowSystemState windowSystem;

inline bool windowSystemRunning() {
  return windowSystem.uiRoot != nullptr;
}

}  // namespace rqm
