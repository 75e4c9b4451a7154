#pragma once

#include <cstdint>

#include "graphics/text_block.h"
#include "views/control.h"

namespace rqm {

// Multi-line static text, word-wrapped in its text rectangle, optionally in
// an etched frame. A label never takes the focus.
class Label : public Control, public vistel::TextBlock {
 public:
  Label(View* parent, vistel::Point origin, vistel::Point size);

  int32_t handle(int32_t message) override;
  void draw() override;

  // Copy 1 keeps a copy the label owns; otherwise the text is not copied.
  void setText(const char* newText, int16_t copy);
  void setTopLine(int16_t line, bool repaint);
  // Bounds, inset by 2 when framed, then by the margins.
  vistel::Rect textRect() const;
  void redrawText();

  int16_t textColor;
  int16_t marginX = 4;
  int16_t marginY = 3;
  bool framed = false;
  const char* firstShown = nullptr;  // where drawing starts
  int16_t topLine = 0;               // lines skipped before firstShown
};

inline constexpr int16_t kLabelFrameWidth = 2;

}  // namespace rqm
