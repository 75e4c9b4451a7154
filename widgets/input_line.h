#pragma once

#include "widgets/text_editor.h"

namespace rqm {

// A one-line text field: the caret starts at the end of the text, and Enter,
// Up and Down are left to the owner.
class InputLine : public TextEditor {
 public:
  InputLine(View* parent, vistel::Point origin, vistel::Point size)
      : TextEditor(parent, origin, size) {}

  int32_t handle(int32_t message) override;
  void setText(char* buffer, int16_t capacity, int16_t copy) override;

 protected:
  char* focusCaret() override;
};

}  // namespace rqm
