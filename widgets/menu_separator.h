#pragma once

#include "views/control.h"

namespace rqm {

// A horizontal line between menu entries. Disabled from the start, so it
// never takes the focus.
class MenuSeparator : public Control {
 public:
  MenuSeparator();

  void draw() override;
};

inline constexpr int16_t kMenuSeparatorHeight = 7;
// The row of the line, from the separator's top.
inline constexpr int16_t kMenuSeparatorLineRow = 3;

}  // namespace rqm
