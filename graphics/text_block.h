#pragma once

#include <cstdint>

#include "graphics/rect.h"

namespace vistel {

struct Font;

enum TextAlignment : int16_t { AlignLeft = 0, AlignCentre = 1, AlignRight = 2 };

// Text laid out in a rectangle with word wrap and alignment. Lines break at
// spaces and LF; successive baselines are height + leading apart. Subclasses
// replace the measuring of words and the drawing of line pieces.
class TextBlock {
 public:
  // The block takes the window system's default font (driver.defaultFont) as it is now.
  TextBlock(const char* text, int16_t copy);
  virtual ~TextBlock();
  TextBlock(const TextBlock&) = delete;
  TextBlock& operator=(const TextBlock&) = delete;

  // Finds the end of the next line that fits width: returns its width in
  // pixels and moves *pos to where it ends.
  virtual int16_t measureLine(const char** pos, int16_t width);
  // Width of the spaces at *pos and the word after them; moves *pos past the word.
  virtual int16_t nextWordWidth(const char** pos);
  // Draws start..end at the current position, in the port's style.
  virtual void drawRange(const char* start, const char* end);

  // Null makes the text empty; copy 1 keeps a heap copy the block owns, any
  // other value keeps the pointer itself.
  void setText(const char* text, int16_t copy);
  // Lays out and draws text (null: the block's own) inside r.
  void drawBlock(const Rect& r, const char* text = nullptr);
  // The position in text (null: the block's own) after count lines laid out in r's width.
  const char* skipLines(int16_t count, const Rect& r, const char* text = nullptr);
  // Puts the current position at the line's start for the alignment and draws it.
  void placeLine(const char* start, const char* end, const Rect& r, int16_t lineWidth,
                 int16_t baseline);

  const char* text;
  bool ownsText = false;
  const Font* font;
  int16_t alignment = AlignLeft;
};

}  // namespace vistel
