#pragma once

#include <cstdint>

#include "views/view.h"

namespace vistel {
struct Font;
}  // namespace vistel

namespace rqm {

class EventDispatcher;
class EventQueue;

// The root of the whole interface. Constructing it starts the window system
// (checks, display, event queue, keyboard and mouse, the Desktop below the
// MenuBar, and the first dispatcher); destroying it stops it and reports
// lost memory and a damaged heap on standard output.
class UiRoot : public View {
 public:
  // memoryNeeded below 32000 bytes still asks for 32000; font null gives
  // "sys vga 14".
  UiRoot(int16_t deviceId, int32_t memoryNeeded, const vistel::Font* font);
  // The teardown runs before the View part goes, so that the MenuBar and
  // then the Desktop are destroyed in that order and the memory check sees
  // everything freed; deleting the object runs it the same way.
  void destroy(int16_t flags) override;
  ~UiRoot() override;

  // The screen background: entry 1 of the colour scheme on the pixels where
  // x + y is even, entry 0 on the others.
  void draw() override;

  bool isStarted() const { return !failed; }

  bool failed = false;
  uint32_t startFree = 0;  // free far-heap bytes measured while starting

 private:
  void stop();

  bool stopped_ = false;
  EventQueue* queue_ = nullptr;
  EventDispatcher* dispatcher_ = nullptr;
  View* desktop_ = nullptr;
  View* menuBar_ = nullptr;
};

}  // namespace rqm
