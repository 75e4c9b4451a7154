#pragma once

#include <cstdint>

#include "widgets/push_button.h"

namespace vistel {
struct Font;
}  // namespace vistel

namespace nuvra {

// A button of the reader's bar: a PushButton that shows one glyph of a
// symbol font on a grey face, with the reader's own drawing.
class BarButton : public rqm::PushButton {
 public:
  BarButton(View* parent, vistel::Point origin, vistel::Point size, const vistel::Font* glyphFont,
            uint8_t glyph, int32_t command);

  void draw() override;

  uint8_t glyph() const { return static_cast<uint8_t>(glyphText_[0]); }

 private:
  char glyphText_[2];  // the caption: the glyph and its NUL
};

}  // namespace nuvra
