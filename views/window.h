#pragma once

#include "views/view.h"

namespace rqm {

// A framed view whose content lives in its interior view.
class Window : public View {
 public:
  Window() : Window(nullptr, vistel::Point{}, vistel::Point{}) {}
  Window(View* parent, vistel::Point origin, vistel::Point size);

  void draw() override;
  virtual vistel::Point borderSize();  // the frame's thickness
  virtual void drawBorder();

  // Follows every resize of the window (anchors stretch both ways).
  View* interior = nullptr;
  const char* title = nullptr;  // not copied; null for no title bar
};

}  // namespace rqm
