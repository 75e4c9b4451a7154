#pragma once

#include <cstdint>

#include "graphics/draw_state.h"
#include "graphics/rect.h"

namespace rqm {

// Something that can draw its outline and fill its inside with the current
// colour, pattern and raster op.
class Shape {
 public:
  virtual ~Shape() = default;
  virtual void outline() const = 0;
  virtual void fill() const = 0;
};

class RectShape : public vistel::Rect, public Shape {
 public:
  explicit RectShape(const Rect& r) : Rect(r) {}
  void outline() const override;
  void fill() const override;
  void bevel(bool sunken, vistel::Color light, vistel::Color dark) const;
};

class EllipseShape : public vistel::Rect, public Shape {
 public:
  explicit EllipseShape(const Rect& r) : Rect(r) {}
  void outline() const override;
  void fill() const override;
};

// Fills with the pattern (null: solid) and colour, then puts both back; the
// raster op is left as it is.
void fillShapeWith(const Shape& shape, const uint8_t* pattern, vistel::Color color);
void fillShape(const Shape& shape, vistel::Color color);
void eraseShape(const Shape& shape);   // in the background colour
void invertShape(const Shape& shape);  // XOR with white; raster op restored
// Dotted XOR outline, undone by drawing it again. Ends with resetState, so only
// the foreground survives of the drawing state.
void xorOutline(const Shape& shape);

// Grows out to enclose b: an empty b changes nothing, an empty out becomes b.
void unionRect(const vistel::Rect& a, const vistel::Rect& b, vistel::Rect& out);

}  // namespace rqm
