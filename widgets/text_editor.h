#pragma once

#include <cstdint>
#include <memory>

#include "graphics/rect.h"
#include "widgets/label.h"

namespace rqm {

// The caret: a rectangle shown by inverting the screen under it.
struct CaretMark {
  vistel::Rect rect;
  bool shown = false;  // inverted on the screen now
  bool on = false;     // should be shown (while the editor has the focus)
};

// Editable text: the label's text edited in place, up to capacity characters,
// with a caret. The layout of the text block also finds where the caret
// stands and which text position lies under a point.
class TextEditor : public Label {
 public:
  TextEditor(View* parent, vistel::Point origin, vistel::Point size);

  int32_t handle(int32_t message) override;
  void draw() override;
  void drawRange(const char* start, const char* end) override;

  // buffer must hold capacity + 1 characters. With copy 1 the editor keeps
  // its own buffer of that size; otherwise it edits buffer itself.
  virtual void setText(char* buffer, int16_t capacity, int16_t copy);
  char* editText() const { return buffer_; }

  // The baseline point of a text position (caret: the caret's).
  vistel::Point pointOf(const char* position);
  // The text position under a point.
  char* positionAt(vistel::Point p);
  // Keeps the caret's line in view, scrolling as needed, and moves the mark.
  void placeCaret();
  void switchCaret(bool on);

  int16_t capacity = 0;
  char* caret = nullptr;
  CaretMark caretMark;
  int16_t focusColor;
  int16_t normalBackground = NoBackground;

 protected:
  // Where the caret goes when the editor takes the focus.
  virtual char* focusCaret() { return const_cast<char*>(firstShown); }
  int32_t editKey(uint16_t key);

 private:
  enum class Layout { Draw, FindPoint, FindPosition };
  // Lays the text out from firstShown without drawing, with every line below
  // the text rectangle laid out too.
  void measure(Layout mode);
  void invertCaret() const;
  int16_t length() const;
  void insert(char c);
  bool erase();
  int16_t lineStep() const;

  std::unique_ptr<char[]> own_;
  char* buffer_ = nullptr;
  Layout layout_ = Layout::Draw;
  // Measuring state.
  const char* target_ = nullptr;
  vistel::Point targetPoint_;
  bool found_ = false;
  vistel::Point foundPoint_;
  char* foundPosition_ = nullptr;
  vistel::Point lastEnd_;
  bool anyLine_ = false;
};

}  // namespace rqm
