#pragma once

#include "views/view.h"

// A framed view whose content lives in its interior view.
class Window : public View {
 public:
  Window() : Window(nullptr, Point{}, Point{}) {}
  Window(View* parent, Point origin, Point size);

  void draw() override;
  virtual Point borderSize();  // the frame's thickness
  virtual void drawBorder();

  // Follows every resize of the window (anchors stretch both ways).
  View* interior = nullptr;
  const char* title = nullptr;  // not copied; null for no title bar
};
