#pragma once

#include "content/page_object.h"

namespace nuvra {

// A rectangle with border, shadow and text.
class RectObject : public PageObject {
 public:
  RectObject();
  char typeLetter() const override { return 'R'; }
};

}  // namespace nuvra
