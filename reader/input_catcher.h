#pragma once

#include <cstdint>

#include "views/view.h"

namespace nuvra {

// A transparent view over the page area. While active (during "onKey" and
// "inString") it refuses every press, so that no page object gets it;
// otherwise the press falls through to the views below.
class InputCatcher : public rqm::View {
 public:
  using rqm::View::View;

  int32_t handle(int32_t message) override;

  bool active = false;
};

}  // namespace nuvra
