#pragma once

#include <array>
#include <cstdint>

#include "views/view.h"

namespace rqm {

class PushButton;

// The column of four arrow buttons a list box carries: line up at the top,
// line down at the bottom, page up and page down between them. Held down,
// each answers its command repeatedly; the answers pass through this view to
// its owner.
class ScrollButtons : public View {
 public:
  enum Which { Up = 0, Down = 1, PageUp = 2, PageDown = 3 };

  ScrollButtons(View* parent, vistel::Point origin, vistel::Point size);

  void setColors(int16_t face, int16_t caption);
  void setCommands(int32_t up, int32_t down, int32_t pageUp, int32_t pageDown);
  void setRepeat(int32_t interval, int32_t delay);

  std::array<PushButton*, 4> buttons{};
};

// Repeat timing of the buttons as made, in clock ticks.
inline constexpr int32_t kScrollRepeatInterval = 1;
inline constexpr int32_t kScrollRepeatDelay = 8;

}  // namespace rqm
