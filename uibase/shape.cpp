#include "uibase/shape.h"

#include <algorithm>

#include "graphics/palette.h"
#include "graphics/primitives.h"
#include "uibase/mouse_source.h"

void RectShape::outline() const {
  drawRect(*this);
}
void RectShape::fill() const {
  fillRect(*this);
}
void RectShape::bevel(bool sunken, Color light, Color dark) const {
  ::bevel(*this, sunken, light, dark);
}

void EllipseShape::outline() const {
  drawEllipse(*this);
}
void EllipseShape::fill() const {
  fillEllipse(*this);
}

void fillShapeWith(const Shape& shape, const uint8_t* pattern, Color color) {
  const Color savedColor = getColor();
  const bool wasSolid = drawState.patternIsSolid;
  uint8_t savedPattern[8];
  getPattern(savedPattern);

  setPattern(pattern);
  setColor(color);
  shape.fill();

  if (wasSolid) {
    solidPattern();
  } else {
    setPattern(savedPattern);
  }
  setColor(savedColor);
}

void fillShape(const Shape& shape, Color color) {
  fillShapeWith(shape, nullptr, color);
}

void eraseShape(const Shape& shape) {
  fillShapeWith(shape, nullptr, getBackground());
}

void invertShape(const Shape& shape) {
  const int16_t savedOp = getRasterOp();
  setRasterOp(RopXor);
  fillShapeWith(shape, nullptr, white);
  setRasterOp(savedOp);
}

void xorOutline(const Shape& shape) {
  const Color savedColor = getColor();
  setRasterOp(RopXor);
  setPattern(GreyPattern.data());
  setColor(white);
  hideCursor();
  shape.outline();
  showCursor();
  resetState();
  setColor(savedColor);
}

void unionRect(const Rect& a, const Rect& b, Rect& out) {
  if (b.isEmpty()) return;
  if (out.isEmpty()) {
    out = b;
    return;
  }
  out =
      Rect{std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}
