#pragma once

#include <cstdint>

#include "platform/host_input.h"

namespace pc {

class WebCanvas;

// The mouse of the web back end: presses on the canvas, and the pointer's
// moves and releases wherever they happen while a button is held, become
// mouse-driver input; a tap on a touch screen is a click with the left
// button, and a finger moved on the canvas moves the pointer.
class WebPointer {
 public:
  WebPointer(HostInput& input, const WebCanvas& canvas, const char* target);
  ~WebPointer();
  WebPointer(const WebPointer&) = delete;
  WebPointer& operator=(const WebPointer&) = delete;

  // Client coordinates in CSS pixels; button 0 is the left, 2 the right one.
  // Each gives true when the browser must not act on the event.
  bool buttonChanged(double clientX, double clientY, int button, bool down);
  bool moved(double clientX, double clientY);
  // Only the first finger counts; its identifier is kept until it lifts.
  bool touched(long identifier, double clientX, double clientY, bool down);
  bool touchMoved(long identifier, double clientX, double clientY);
  void touchCancelled();

 private:
  void listen(bool on);

  HostInput& input_;
  const WebCanvas& canvas_;
  const char* target_;
  uint16_t buttons_ = 0;
  bool touching_ = false;
  long touch_ = 0;
};

}  // namespace pc
