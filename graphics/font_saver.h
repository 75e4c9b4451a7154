#pragma once

#include "graphics/draw_state.h"

namespace vistel {

struct Font;

// Selects a font for its lifetime and the previous one again when it ends.
class FontSaver {
 public:
  explicit FontSaver(const Font* font) : previous_(getFont()) { setFont(font); }
  ~FontSaver() { setFont(previous_); }
  FontSaver(const FontSaver&) = delete;
  FontSaver& operator=(const FontSaver&) = delete;

 private:
  const Font* previous_;
};

}  // namespace vistel
