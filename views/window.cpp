/*
 * Frames a view with a one-pixel outline and gives it a single child, inset by the border, that
 * holds the content; drawing paints the outline alone.
 */
#include "views/window.h"

#include "graphics/primitives.h"
#include "views/color_scheme.h"

namespace rqm {

Window::Window(View* parent, vistel::Point origin, vistel::Point size)
    : View(parent, origin, size) {
  // Inside the constructor this call reaches Window's own version, even for a subclass that
  // overrides it. A 100 x 50 window gets a 98 x 48 interior at (1, 1).
  const vistel::Point border = borderSize();
  const vistel::Point inside{static_cast<int16_t>(size.x - 2 * border.x),
                             static_cast<int16_t>(size.y - 2 * border.y)};
  interior = new View(this, border, inside);
  interior->setBackground(schemeColor(SchemeWindowInterior));
  interior->setAnchors(AnchorStretch, AnchorStretch);
}

vistel::Point Window::borderSize() {
  return vistel::Point{1, 1};
}

void Window::drawBorder() {
  vistel::setColor(schemeColor(SchemeWindowOutline));
  vistel::frameRect(bounds);
}

void Window::draw() {
  drawBorder();
}

}  // namespace rqm
