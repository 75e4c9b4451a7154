/*
 * Paints a page object as an ellipse by replacing the body and border steps that PageObject::draw
 * calls.
 */
#include "content/oval_object.h"

#include "uibase/shape.h"

namespace nuvra {

OvalObject::OvalObject() {
  // Without DrawText, draw skips the text and liveHotWords returns none.
  drawParts = DrawBody | DrawBorder;
}

void OvalObject::updateOpaque() {
  opaque = false;
}

void OvalObject::drawBody() {
  fillWith(fillCode, rqm::EllipseShape(bodyRect()));
}

namespace {

void outlineEllipse(const ColorCode& code, const vistel::Rect& r) {
  if (!r.isEmpty()) outlineWith(code, rqm::EllipseShape(r));
}

}  // namespace

void OvalObject::drawBorder() {
  vistel::Rect r = bodyRect();
  // A width of 3 draws rings inset by 0, 1 and 2 pixels; the last needs no fillers.
  for (int16_t n = borderWidth; n >= 1; --n) {
    if (r.isEmpty()) break;
    outlineEllipse(borderCode, r);
    if (n > 1) {
      // One-pixel elliptic rings leave gaps between them; the two narrower
      // ellipses fill them.
      outlineEllipse(borderCode, vistel::makeRect(r.x1 + 1, r.y1, r.x2 - 1, r.y2));
      outlineEllipse(borderCode, vistel::makeRect(r.x1, r.y1 + 1, r.x2, r.y2 - 1));
      vistel::inset(r, 1, 1);
    }
  }
}

}  // namespace nuvra
