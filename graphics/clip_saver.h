#pragma once

#include "graphics/draw_state.h"
#include "graphics/rect.h"

// Keeps the clip for its lifetime and puts it back on every way out.
class ClipSaver {
 public:
  ClipSaver() { getClip(saved_); }
  ~ClipSaver() { setClip(saved_); }
  ClipSaver(const ClipSaver&) = delete;
  ClipSaver& operator=(const ClipSaver&) = delete;

 private:
  Rect saved_;
};
