#pragma once

namespace rqm {

class EventQueue;
class View;

// The fixed parts of the running window system, set by UiRoot while it
// starts and cleared when it stops; all null while it does not run.
struct WindowSystemViews {
  EventQueue* queue = nullptr;  // where the keyboard and mouse sources post
  View* uiRoot = nullptr;       // covers the screen
  View* desktop = nullptr;      // the area below the menu bar; holds the application
  View* menuBar = nullptr;
};

inline WindowSystemViews windowSystem;

inline bool windowSystemRunning() {
  return windowSystem.uiRoot != nullptr;
}

}  // namespace rqm
