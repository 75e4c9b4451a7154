#pragma once

#include <cstdint>

#include "views/view.h"

namespace nuvra {

// A filled panel with a raised bevel, such as the reader's title bar.
class BevelPanel : public rqm::View {
 public:
  BevelPanel(View* parent, vistel::Point origin, vistel::Point size, int16_t background,
             int16_t light, int16_t dark);

  void draw() override;

  int16_t lightColor;
  int16_t darkColor;
};

}  // namespace nuvra
