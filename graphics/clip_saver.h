#pragma once

#include "graphics/draw_state.h"
#include "graphics/rect.h"

namespace vistel {

// Keeps the clip for its lifetime and puts it back on every way out. Given an
// area, it also narrows the clip to that area meanwhile; the clip is empty
// where the two do not meet.
class ClipSaver {
 public:
  ClipSaver() { getClip(saved_); }
  explicit ClipSaver(const Rect& area) : ClipSaver() {
    Rect inside;
    visible_ = intersect(saved_, area, inside);
    setClip(inside);
  }
  ~ClipSaver() { setClip(saved_); }
  ClipSaver(const ClipSaver&) = delete;
  ClipSaver& operator=(const ClipSaver&) = delete;

  // Whether the narrowed clip leaves anything to draw.
  bool visible() const { return visible_; }

 private:
  Rect saved_;
  bool visible_ = true;
};

}  // namespace vistel
