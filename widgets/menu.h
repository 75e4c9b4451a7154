#pragma once

#include "widgets/menu_panel.h"

namespace rqm {

// A pop-up menu: its items stacked top to bottom inside a one-pixel frame
// with a shadow on the right and bottom edges; Up and Down move the focus.
class Menu : public MenuPanel {
 public:
  explicit Menu(View* parent);

  void draw() override;
  void layout() override;
  int32_t menuKey(uint16_t key) override;
};

// What the frame and its shadow add around the items: one pixel at the top
// and left, two at the right and bottom.
inline constexpr int16_t kMenuFrameInset = 1;
inline constexpr int16_t kMenuFrameExtra = 3;

}  // namespace rqm
