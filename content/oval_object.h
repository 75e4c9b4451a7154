#pragma once

#include "content/page_object.h"

namespace nuvra {

// An ellipse filling the object's body rectangle, with its border; no text.
class OvalObject : public PageObject {
 public:
  OvalObject();
  // Never opaque: the corners outside the ellipse show what lies beneath.
  void updateOpaque() override;
  void drawBody() override;
  void drawBorder() override;
  char typeLetter() const override { return 'O'; }
};

}  // namespace nuvra
