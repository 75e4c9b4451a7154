#include "views/window.h"

#include "graphics/primitives.h"
#include "views/color_scheme.h"

Window::Window(View* parent, Point origin, Point size) : View(parent, origin, size) {
  const Point border = borderSize();
  const Point inside{static_cast<int16_t>(size.x - 2 * border.x),
                     static_cast<int16_t>(size.y - 2 * border.y)};
  interior = new View(this, border, inside);
  interior->setBackground(schemeColor(SchemeWindowInterior));
  interior->setAnchors(AnchorStretch, AnchorStretch);
}

Point Window::borderSize() {
  return Point{1, 1};
}

void Window::drawBorder() {
  setColor(schemeColor(SchemeWindowOutline));
  frameRect(bounds);
}

void Window::draw() {
  drawBorder();
}
