#pragma once

#include <cstdint>

#include "views/view.h"

namespace rqm {

// A plain view holding radio buttons. Its buttons answer MsgGetCode to a
// click (their default command), which the group turns into its own code.
class RadioGroup : public View {
 public:
  RadioGroup(View* parent, vistel::Point origin, vistel::Point size, int32_t groupCode)
      : View(parent, origin, size), code(groupCode) {}

  int32_t handle(int32_t message) override;

  void press(int16_t n);  // the n-th child on, every other off
  int16_t onIndex();      // the children before the one that is on; -1 when none is
  void setAll(bool on);

  int32_t code;
};

}  // namespace rqm
