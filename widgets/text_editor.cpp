/*
 * Edits text in place and finds the caret by running the label's own layout again. measure() sets
 * layout_ and calls drawBlock; drawRange then either draws a line or, in the two search modes,
 * compares it with a position or a point. Keys and the mouse change the buffer or the caret, after
 * which placeCaret scrolls and moves the inverted mark. Inverting twice restores the screen, so
 * caretMark.shown must match what is on it.
 */
#include "widgets/text_editor.h"

#include <cstring>
#include <new>

#include "graphics/clip_saver.h"
#include "graphics/draw_state.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "graphics/graphics_port.h"
#include "graphics/text.h"
#include "uibase/keys.h"
#include "uibase/mouse_source.h"
#include "uibase/shape.h"
#include "views/color_scheme.h"
#include "views/dispatcher.h"
#include "views/drawing.h"

namespace rqm {
namespace {

// Measuring lays out lines far below the text rectangle, up to here, so that
// a caret below the shown lines is found too; baselines stay within 16 bits.
constexpr int16_t kMeasureBottom = 30000;

}  // namespace

TextEditor::TextEditor(View* parent, vistel::Point origin, vistel::Point size)
    : Label(parent, origin, size), focusColor(schemeColor(SchemeEditorFocus)) {}

void TextEditor::setText(char* buffer, int16_t newCapacity, int16_t copy) {
  if (newCapacity < 0) newCapacity = 0;
  char* target = buffer;
  if (copy == 1 && buffer != nullptr) {
    // The copy gets the whole capacity, so that editing in place stays inside it.
    std::unique_ptr<char[]> own(new (std::nothrow) char[newCapacity + 1]);
    if (own != nullptr) {
      // The search for the end stops at the capacity, so a longer text is cut there and nothing
      // beyond is read.
      const size_t n = strnlen(buffer, static_cast<size_t>(newCapacity));
      std::memcpy(own.get(), buffer, n);
      own[n] = '\0';
      target = own.get();
    } else {
      target = nullptr;
      newCapacity = 0;
    }
    // The label gets the new text before own_ lets go of the old buffer, so it is not left
    // pointing at freed memory. This also allows copying from the editor's own old text.
    Label::setText(target, 0);
    own_ = std::move(own);
  } else {
    Label::setText(target, 0);
    own_.reset();
  }
  buffer_ = target;
  capacity = buffer_ != nullptr ? newCapacity : 0;
  caret = buffer_ != nullptr ? buffer_ : const_cast<char*>(text);
}

int16_t TextEditor::length() const {
  return static_cast<int16_t>(std::strlen(text));
}

int16_t TextEditor::lineStep() const {
  return font != nullptr ? static_cast<int16_t>(font->height() + font->leading()) : 0;
}

// Takes one line of the layout, with the pen at the left end of its baseline. The search modes
// read the pen and draw nothing.
void TextEditor::drawRange(const char* start, const char* end) {
  switch (layout_) {
    case Layout::Draw:
      Label::drawRange(start, end);
      return;
    case Layout::FindPoint: {
      const vistel::Point lineStart = vistel::getPos();
      lastEnd_ =
          vistel::Point{static_cast<int16_t>(lineStart.x + vistel::styledRangeWidth(
                                                               vistel::driver.port, start, end)),
                        lineStart.y};
      anyLine_ = true;
      // Both ends count, so a caret behind the last character is found. The first match wins: a
      // position that ends one line and starts the next belongs to the upper one.
      if (!found_ && start <= target_ && target_ <= end) {
        found_ = true;
        foundPoint_ = vistel::Point{
            static_cast<int16_t>(lineStart.x +
                                 vistel::styledRangeWidth(vistel::driver.port, start, target_)),
            lineStart.y};
      }
      return;
    }
    case Layout::FindPosition: {
      if (found_ || font == nullptr) return;
      const vistel::Point lineStart = vistel::getPos();
      // With the baseline at 50 and a descent of 4, y = 53 still belongs to this line and y = 54
      // to a later one.
      if (targetPoint_.y >= lineStart.y + font->descent()) return;  // a later line
      found_ = true;
      // The boundary nearest the point: before a character when the point is
      // nearer its left edge, after it when nearer its right edge.
      const char* p = start;
      int left = lineStart.x;
      while (p < end && *p != '\0') {
        const int right = lineStart.x + vistel::styledRangeWidth(vistel::driver.port, start, p + 1);
        // Compares with the character's middle without dividing: for one from 10 to 18, x = 13
        // stops before it and x = 14 goes past it.
        if (2 * targetPoint_.x < left + right) break;
        left = right;
        ++p;
      }
      foundPosition_ = const_cast<char*>(p);
      return;
    }
  }
}

void TextEditor::measure(Layout mode) {
  // The two savers put the drawing state and the clip back on return, so a search does not disturb
  // the caller's drawing.
  const vistel::DrawStateSaver state;
  const vistel::ClipSaver clip;
  vistel::resetClip();
  vistel::Rect area = textRect();
  area.y2 = kMeasureBottom;
  found_ = false;
  anyLine_ = false;
  layout_ = mode;
  drawBlock(area, firstShown);
  // Left in a search mode, the next repaint would measure instead of draw.
  layout_ = Layout::Draw;
}

// The layout starts at firstShown, so a position before it is not found and gets the end of the
// last line. placeCaret therefore scrolls back before it asks.
vistel::Point TextEditor::pointOf(const char* position) {
  target_ = position;
  measure(Layout::FindPoint);
  if (found_) return foundPoint_;
  // The end of a text whose last line broke at a space: after that line.
  if (anyLine_) return lastEnd_;
  const vistel::Rect r = textRect();
  return vistel::Point{r.x1, static_cast<int16_t>(r.y1 + (font != nullptr ? font->ascent() : 0))};
}

char* TextEditor::positionAt(vistel::Point p) {
  char* start = const_cast<char*>(text);
  // Above the text rectangle the answer is the start of the whole text, not the first shown
  // character; below the last line it is the end of the text.
  if (p.y < textRect().y1) return start;
  targetPoint_ = p;
  measure(Layout::FindPosition);
  if (found_) return foundPosition_;
  return start + length();
}

// Shows the mark or takes it away, depending on which state it is in; the callers keep
// caretMark.shown in step. The mouse cursor is hidden meanwhile so that its pixels are not
// inverted too.
void TextEditor::invertCaret() const {
  const vistel::Rect saved = vistel::driver.draw.clipRect;
  vistel::Rect clip;
  vistel::intersect(saved, visible, clip);
  vistel::setClip(clip);
  hideCursor();
  invertShape(RectShape(caretMark.rect));
  showCursor();
  vistel::setClip(saved);
}

void TextEditor::placeCaret() {
  if (font == nullptr || caret == nullptr) return;
  const vistel::Rect area = textRect();
  // Scroll back while the caret lies before the first shown character.
  while (caret < firstShown && topLine > 0)
    setTopLine(static_cast<int16_t>(topLine - 1), true);
  vistel::Point p = pointOf(caret);
  // Scroll on while the caret's line reaches below the text rectangle.
  while (p.y + font->descent() > area.y2 && *firstShown != '\0') {
    const char* before = firstShown;
    setTopLine(static_cast<int16_t>(topLine + 1), true);
    // If firstShown did not move, scrolling has reached its limit, and without this exit the loop
    // would not end.
    if (firstShown == before) break;
    p = pointOf(caret);
  }
  // The old mark has to go while caretMark.rect still holds its place; afterwards the wrong pixels
  // would be inverted.
  if (caretMark.shown) invertCaret();
  caretMark.shown = false;
  // Two pixels wide around the boundary: p.x = 40 gives columns 39 and 40. The limit is one pixel
  // larger than the text rectangle, so a caret at the left edge keeps both.
  vistel::Rect r = vistel::makeRect(p.x - 1, p.y - font->ascent(), p.x + 1, p.y + font->descent());
  vistel::Rect limit = area;
  vistel::inset(limit, -1, -1);
  vistel::intersect(r, limit, caretMark.rect);
  if (caretMark.on && !caretMark.rect.isEmpty()) {
    invertCaret();
    caretMark.shown = true;
  }
}

void TextEditor::switchCaret(bool on) {
  // Set first, because placeCaret shows the mark only when on is true.
  caretMark.on = on;
  if (on && !caretMark.shown) {
    placeCaret();
  } else if (!on && caretMark.shown) {
    invertCaret();
    caretMark.shown = false;
  }
}

void TextEditor::draw() {
  Label::draw();
  // The repaint took the old inversion away; the caret comes back over it.
  caretMark.shown = false;
  if (caretMark.on && !caretMark.rect.isEmpty()) {
    hideCursor();
    invertShape(RectShape(caretMark.rect));
    showCursor();
    caretMark.shown = true;
  }
}

void TextEditor::insert(char c) {
  // capacity does not count the terminating zero, for which the buffer has one more byte.
  if (buffer_ == nullptr || length() >= capacity) return;
  // The + 1 moves the terminating zero along: with the caret before the b of "abc", three bytes
  // move.
  std::memmove(caret + 1, caret, std::strlen(caret) + 1);
  *caret = c;
  ++caret;
}

bool TextEditor::erase() {
  if (buffer_ == nullptr || caret == nullptr || *caret == '\0') return false;
  std::memmove(caret, caret + 1, std::strlen(caret + 1) + 1);
  return true;
}

int32_t TextEditor::editKey(uint16_t key) {
  char* start = const_cast<char*>(text);
  // Enter and Ctrl+Enter put the same character into the text.
  if (key == KeyEnter) key = KeyCtrlEnter;
  if ((key >= KeyFirstCharacter && key <= KeyLastCharacter) || key == KeyCtrlEnter) {
    insert(static_cast<char>(key));
    redrawText();
    placeCaret();
    return MsgEdited;
  }
  switch (key) {
    case KeyBackspace:
      if (caret <= start) return MsgHandled;
      // Stepping back first makes Backspace a deletion of the character now after the caret.
      --caret;
      erase();
      redrawText();
      placeCaret();
      return MsgEdited;
    case KeyDelete:
      if (!erase()) return MsgHandled;
      redrawText();
      placeCaret();
      return MsgEdited;
    case KeyLeft:
      if (caret > start) --caret;
      break;
    case KeyRight:
      if (*caret != '\0') ++caret;
      break;
    case KeyHome:
    case KeyEnd: {
      const vistel::Rect area = textRect();
      const vistel::Point p = pointOf(caret);
      // Looks up the left or right edge at the height of the caret's own line, so Home and End
      // stop at the line as it is laid out, even where it was wrapped.
      caret = positionAt(vistel::Point{key == KeyHome ? area.x1 : area.x2, p.y});
      break;
    }
    case KeyUp:
    case KeyDown: {
      vistel::Point p = pointOf(caret);
      const vistel::Rect area = textRect();
      if (key == KeyUp) {
        p.y = static_cast<int16_t>(p.y - lineStep());
        // The target line is above the view, so the text scrolls by one line and y returns to
        // where it was: after the scroll the line wanted stands there.
        if (p.y - font->ascent() < area.y1 && topLine > 0) {
          setTopLine(static_cast<int16_t>(topLine - 1), true);
          p.y = static_cast<int16_t>(p.y + lineStep());
        }
      } else {
        // No scrolling is needed here, since measuring reaches below the rectangle; placeCaret
        // brings the line into view afterwards.
        p.y = static_cast<int16_t>(p.y + lineStep());
      }
      caret = positionAt(p);
      break;
    }
    default:
      return MsgNotHandled;  // Tab and Shift+Tab among them: the dialog moves the focus
  }
  placeCaret();
  return MsgHandled;
}

int32_t TextEditor::handle(int32_t message) {
  switch (message) {
    case MsgTakeFocus:
      caret = focusCaret();
      placeCaret();
      return Control::handle(message);
    case MsgFocusGained:
      // Remembered for MsgFocusLost. The repaint comes before switchCaret, so that the caret is
      // inverted over the new background.
      normalBackground = background;
      if (focusColor != background) {
        background = focusColor;
        redraw(this);
      }
      switchCaret(true);
      return MsgHandled;
    case MsgFocusLost:
      if (background != normalBackground) {
        background = normalBackground;
        redraw(this);
      }
      switchCaret(false);
      return MsgHandled;
    case MsgMouseDown: {
      const EventDispatcher* d = currentDispatcher();
      if (d != nullptr) caret = positionAt(vistel::Point{d->event.x, d->event.y});
      placeCaret();
      takeFocus(true);
      return MsgHandled;
    }
    case MsgKey: {
      const EventDispatcher* d = currentDispatcher();
      // editKey uses font without testing it, so a missing font has to be caught here.
      if (!focused || d == nullptr || font == nullptr) return MsgNotHandled;
      return editKey(d->keyCode);
    }
    case MsgDropFocus:
      return Control::handle(message);
    default:
      return Label::handle(message);
  }
}

}  // namespace rqm
