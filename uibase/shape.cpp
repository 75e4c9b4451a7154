/*
 * Draws, fills, erases and inverts shapes through the vistel primitives. The fill helpers all go
 * through fillShapeWith, which sets pattern and colour, calls the shape's virtual fill() and puts
 * both back. The XOR outline instead resets the drawing state at its end.
 */
#include "uibase/shape.h"

#include <algorithm>

#include "graphics/driver_state.h"
#include "graphics/palette.h"
#include "graphics/primitives.h"
#include "uibase/mouse_source.h"

namespace rqm {

void RectShape::outline() const {
  vistel::drawRect(*this);
}
void RectShape::fill() const {
  vistel::fillRect(*this);
}
void RectShape::bevel(bool sunken, vistel::Color light, vistel::Color dark) const {
  vistel::bevel(*this, sunken, light, dark);
}

void EllipseShape::outline() const {
  vistel::drawEllipse(*this);
}
void EllipseShape::fill() const {
  vistel::fillEllipse(*this);
}

void fillShapeWith(const Shape& shape, const uint8_t* pattern, vistel::Color color) {
  const vistel::Color savedColor = vistel::getColor();
  // Solidity is a flag of its own, so it is noted beside the pattern bytes and later restored with
  // solidPattern.
  const bool wasSolid = vistel::driver.draw.patternIsSolid;
  uint8_t savedPattern[8];
  vistel::getPattern(savedPattern);

  vistel::setPattern(pattern);
  vistel::setColor(color);
  shape.fill();

  if (wasSolid) {
    vistel::solidPattern();
  } else {
    vistel::setPattern(savedPattern);
  }
  vistel::setColor(savedColor);
}

void fillShape(const Shape& shape, vistel::Color color) {
  fillShapeWith(shape, nullptr, color);
}

void eraseShape(const Shape& shape) {
  fillShapeWith(shape, nullptr, vistel::getBackground());
}

void invertShape(const Shape& shape) {
  const int16_t savedOp = vistel::getRasterOp();
  // fillShapeWith does not touch the raster op, so it can be set around the call. Inverting twice
  // gives the old pixels back.
  vistel::setRasterOp(vistel::RopXor);
  fillShapeWith(shape, nullptr, vistel::driver.colors.white);
  vistel::setRasterOp(savedOp);
}

void xorOutline(const Shape& shape) {
  const vistel::Color savedColor = vistel::getColor();
  vistel::setRasterOp(vistel::RopXor);
  vistel::setPattern(vistel::GreyPattern.data());
  vistel::setColor(vistel::driver.colors.white);
  // The outline must not be XORed into the cursor's pixels or miss the background saved under
  // them.
  hideCursor();
  shape.outline();
  showCursor();
  vistel::resetState();
  // Comes after resetState, which would otherwise discard the colour.
  vistel::setColor(savedColor);
}

void unionRect(const vistel::Rect& a, const vistel::Rect& b, vistel::Rect& out) {
  if (b.isEmpty()) return;
  if (out.isEmpty()) {
    out = b;
    return;
  }
  out = vistel::Rect{std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2),
                     std::max(a.y2, b.y2)};
}

}  // namespace rqm
