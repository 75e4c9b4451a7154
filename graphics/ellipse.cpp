/*
 * Draws the outline or the filled area of the ellipse that fits a Rect, using integer steps. trace
 * walks one quarter from the top and bottom centre out to the sides, and mirrors each step into
 * the other quarters through left, right and the two row formulas. The first loop steps x while
 * the curve is shallow, the second steps y down to the middle row. Outline pixels and filled spans
 * are cut to the clip as they are drawn.
 */
#include <cstdint>

#include "graphics/clipping.h"
#include "graphics/device_ops.h"
#include "graphics/driver_state.h"
#include "graphics/primitives.h"

namespace vistel {
namespace {

// The midpoint ellipse inscribed in a Rect. Products and the decision variable
// are 64-bit: the same values as 32-bit ones for every ellipse that fits
// them, and no overflow for Rects of any 16-bit size.
class EllipseTracer {
 public:
  // An even size has two middle columns or rows, and evenW_ or evenH_ shifts the mirrored side by
  // one. For x1 = 0, x2 = 10: evenW_ = 1, cx_ = 4, a_ = 5, so left(5) = 0 and right(5) = 9.
  EllipseTracer(const Rect& r, bool fill) : fill_(fill) {
    evenW_ = (r.x2 - r.x1) % 2 == 0 ? 1 : 0;
    evenH_ = (r.y2 - r.y1) % 2 == 0 ? 1 : 0;
    cx_ = (int32_t{r.x1} + r.x2 - 1) >> 1;
    cy_ = (int32_t{r.y1} + r.y2 - 1) >> 1;
    a_ = r.x2 - 1 - cx_;
    b_ = r.y2 - 1 - cy_;
  }

  void trace() {
    const int64_t a2 = int64_t{a_} * a_;
    const int64_t b2 = int64_t{b_} * b_;
    int32_t x = 0;
    int32_t y = b_;
    int64_t d = b2 - a2 * b_ + (a2 >> 2);
    int64_t px = 0;
    int64_t py = 2 * a2 * b_;
    int32_t lastX = 0;
    int32_t lastY = b_;

    while (px < py) {
      // With an even width, x = 1 already gives the two middle columns; x = 0 would give the same
      // pair swapped.
      if (!(x == 0 && evenW_ == 1)) {
        if (!fill_) {
          endPixels(x, cy_ + y);
          if (y != 0) endPixels(x, cy_ - y + evenH_);
        } else if (y != lastY) {
          // A filled row waits until y changes, so it is drawn once, at its greatest half-width.
          pieces(lastX, lastY);
          lastY = y;
        }
      }
      if (d > 0) {
        --y;
        py -= 2 * a2;
        d -= py;
      }
      lastX = x;
      ++x;
      px += 2 * b2;
      d += b2 + px;
    }
    // Draws the row still waiting; if y has not moved, the second loop draws it wider.
    if (fill_ && y != lastY) pieces(lastX, lastY);

    // Converts the decision variable from steps in x to steps in y.
    d += (((3 * (a2 - b2)) >> 1) - (px + py)) >> 1;
    while (y >= 0) {
      // With an even height, y = 1 already covers both middle rows.
      if (!(y == 0 && evenH_ == 1)) rowAt(x, cy_ + y);
      if (y != 0) rowAt(x, cy_ - y + evenH_);
      if (d < 0) {
        ++x;
        px += 2 * b2;
        d += px;
      }
      --y;
      py -= 2 * a2;
      d += a2 - py;
    }
  }

 private:
  int32_t left(int32_t h) const { return cx_ - h + evenW_; }
  int32_t right(int32_t h) const { return cx_ + h; }

  void endPixels(int32_t h, int32_t row) {
    const int32_t xa = left(h);
    const int32_t xb = right(h);
    const bool inA = insideClip(xa, row);
    const bool inB = insideClip(xb, row);
    // Each end is tested by itself, so an ellipse cut by one side of the clip keeps its other
    // half.
    if (inA && inB) {
      driver.ops.setTwoPixels(static_cast<int16_t>(xa), static_cast<int16_t>(xb),
                              static_cast<int16_t>(row));
    } else if (inA) {
      driver.ops.setPixel(static_cast<int16_t>(xa), static_cast<int16_t>(row));
    } else if (inB) {
      driver.ops.setPixel(static_cast<int16_t>(xb), static_cast<int16_t>(row));
    }
  }

  // The lower piece at half-width h on row cy + y and the upper one, if distinct.
  void pieces(int32_t h, int32_t y) {
    clippedHorizontalSpan(left(h), right(h), cy_ + y);
    if (y != 0) clippedHorizontalSpan(left(h), right(h), cy_ - y + evenH_);
  }

  void rowAt(int32_t h, int32_t row) {
    if (fill_) {
      clippedHorizontalSpan(left(h), right(h), row);
    } else {
      endPixels(h, row);
    }
  }

  bool fill_;
  int32_t evenW_ = 0, evenH_ = 0;
  int32_t cx_ = 0, cy_ = 0, a_ = 0, b_ = 0;
};

}  // namespace

void drawEllipse(const Rect& r) {
  if (r.isEmpty()) return;
  EllipseTracer(r, false).trace();
}

void fillEllipse(const Rect& r) {
  if (r.isEmpty()) return;
  EllipseTracer(r, true).trace();
}

}  // namespace vistel
