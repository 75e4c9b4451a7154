/*
 * Paints a page object, works out where its parts lie and moves it. PageObject::draw runs the
 * parts from back to front, each as a virtual step, so a subclass can replace one shape and keep
 * the rest. The body, the border rings and textRect all start from bodyRect, while the shadow goes
 * into the strips bodyRect leaves out of bounds. Painting, clicks and hot-word focus share
 * textRect, so they agree on where each word lies.
 */
#include "content/page_object.h"

#include <algorithm>

#include "graphics/draw_state.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "graphics/palette.h"
#include "graphics/primitives.h"
#include "uibase/shape.h"
#include "views/drawing.h"

namespace nuvra {

// drawParts stays 0 here, so draw paints no part until the bits are set.
PageObject::PageObject() {
  resize(vistel::Point{kObjectWidth, kObjectHeight});
}

PageObject::PageObject(View* parent, vistel::Point origin, vistel::Point size)
    : Control(parent, origin, size) {}

PageObject::~PageObject() = default;

void PageObject::destroy(int16_t flags) {
  text.setText(nullptr, 0);
  ScriptObject::setText(nullptr, 0);
  Control::destroy(flags);
}

void PageObject::draw() {
  if ((drawParts & DrawBody) != 0) drawBody();
  if ((drawParts & DrawBorder) != 0 && borderWidth > 0) drawBorder();
  if ((drawParts & DrawShadow) != 0 && shadowSize > 0) drawShadow();
  if ((drawParts & DrawText) != 0) {
    drawHyperText(text, textRect(), fillCode, textCode, hotCode, hotBackCode);
  }
  // Last, because the frame is XORed onto the finished pixels.
  drawFocusFrame();
}

// The setters only store their value; updateOpaque and a redraw are separate steps.
void PageObject::setFillCode(const ColorCode& code) {
  fillCode = code;
}
void PageObject::setBorderCode(const ColorCode& code) {
  borderCode = code;
}
void PageObject::setStyleLetter(int16_t letter) {
  styleLetter = letter;
}
void PageObject::setBorderWidth(int16_t width) {
  borderWidth = width;
}
void PageObject::setShadowCode(const ColorCode& code) {
  shadowCode = code;
}
void PageObject::setShadowSize(int16_t size) {
  shadowSize = size;
}
void PageObject::setTextCode(const ColorCode& code) {
  textCode = code;
}
void PageObject::setHotCode(const ColorCode& code) {
  hotCode = code;
}
void PageObject::setHotBackCode(const ColorCode& code) {
  hotBackCode = code;
}

ColorCode PageObject::getFillCode() const {
  return fillCode;
}
ColorCode PageObject::getBorderCode() const {
  return borderCode;
}
int16_t PageObject::getStyleLetter() const {
  return styleLetter;
}
int16_t PageObject::getBorderWidth() const {
  return borderWidth;
}
ColorCode PageObject::getShadowCode() const {
  return shadowCode;
}
int16_t PageObject::getShadowSize() const {
  return shadowSize;
}
ColorCode PageObject::getTextCode() const {
  return textCode;
}
ColorCode PageObject::getHotCode() const {
  return hotCode;
}
ColorCode PageObject::getHotBackCode() const {
  return hotBackCode;
}

void PageObject::updateOpaque() {
  // shadowSize counts even when DrawShadow is off, so such an object is not treated as opaque.
  opaque = paintsEveryPixel(fillCode) && shadowSize == 0;
}

vistel::Rect PageObject::bodyRect() const {
  vistel::Rect r = bounds;
  if ((drawParts & DrawShadow) != 0) {
    r.x2 = static_cast<int16_t>(r.x2 - shadowSize);
    r.y2 = static_cast<int16_t>(r.y2 - shadowSize);
    // A shadow larger than the object would turn the rectangle inside out; the zero rectangle
    // stands for no body.
    if (r.isEmpty()) r = vistel::Rect{};
  }
  return r;
}

// With a border of 1, margins of 3 and 0 and a leading of 2, a body of 0,0 to 100,100 gives 4,3 to
// 96,99. marginV applies at the top only.
vistel::Rect PageObject::textRect() const {
  vistel::Rect r = bodyRect();
  vistel::inset(r, borderWidth, borderWidth);
  const int16_t leading = text.font != nullptr ? text.font->leading() : 0;
  r.x1 = static_cast<int16_t>(r.x1 + marginH);
  r.x2 = static_cast<int16_t>(r.x2 - marginH);
  r.y1 = static_cast<int16_t>(r.y1 + leading + marginV);
  return r;
}

void PageObject::drawBody() {
  fillWith(fillCode, rqm::RectShape(bodyRect()));
}

void PageObject::drawBorder() {
  vistel::Rect r = bodyRect();
  for (int16_t n = 0; n < borderWidth; ++n) {
    // Once the rings have closed in, the empty rectangle stays empty.
    if (r.isEmpty()) break;
    outlineWith(borderCode, rqm::RectShape(r));
    vistel::inset(r, 1, 1);
  }
}

// For bounds 0,0 to 100,100 and size 4 the strips are 96,3 to 100,96 and 4,96 to 100,100, which
// meet without overlapping.
void PageObject::drawShadow() {
  const vistel::Rect& b = bounds;
  const int s = shadowSize;
  fillWith(shadowCode,
           rqm::RectShape(vistel::makeRect(b.x2 - s, b.y1 + s / 2 + 1, b.x2, b.y2 - s)));
  fillWith(shadowCode, rqm::RectShape(vistel::makeRect(b.x1 + s, b.y2 - s, b.x2, b.y2)));
}

void PageObject::drawFocusFrame() {
  if (!selected) return;
  vistel::Rect r = visible;
  vistel::setColor(vistel::driver.colors.white);
  vistel::setRasterOp(vistel::RopXor);
  vistel::setPattern(kFocusFramePattern.data());
  vistel::drawRect(r);
  vistel::inset(r, 1, 1);
  vistel::drawRect(r);
  // Keeps the XOR and the pattern from carrying into the next drawing.
  vistel::resetState();
}

void setText(PageObject& object, const char* newText) {
  object.text.setText(newText, 1);
}

bool isShown(const PageObject& object) {
  return !object.visible.isEmpty();
}

std::vector<bool> liveHotWords(PageObject& object) {
  if ((object.drawParts & DrawText) == 0 || !isShown(object)) return {};
  // Laid out in the full textRect, so lines break as in draw; only the clip is the visible part.
  // Entry i stands for hot word i + 1.
  return shownHotWords(object.text, object.textRect(), object.visible);
}

void moveObject(PageObject& object, vistel::Point newOrigin) {
  if (object.hidden) {
    object.moveTo(newOrigin);
    return;
  }
  const vistel::Rect old = object.bounds;
  object.moveTo(newOrigin);
  const vistel::Rect now = object.bounds;
  rqm::redraw(&object);
  // Moving a 100 by 100 object from 0,0 to 30,20 uncovers 0,20 to 30,100 and 0,0 to 100,20; the
  // right and bottom strips are empty.
  const vistel::Rect u{std::min(old.x1, now.x1), std::min(old.y1, now.y1), std::max(old.x2, now.x2),
                       std::max(old.y2, now.y2)};
  // The four strips around the new area, cut to the old one: what the object
  // no longer covers.
  const vistel::Rect strips[] = {
      {u.x1, now.y1, now.x1, now.y2},
      {u.x1, u.y1, u.x2, now.y1},
      {now.x2, now.y1, u.x2, now.y2},
      {u.x1, now.y2, u.x2, u.y2},
  };
  // The uncovered area shows what lies beneath the object, so the parent repaints it.
  rqm::View* area = object.View::parent != nullptr ? object.View::parent : &object;
  for (const vistel::Rect& strip : strips) {
    vistel::Rect uncovered;
    if (vistel::intersect(strip, old, uncovered)) rqm::redrawArea(area, uncovered);
  }
}

}  // namespace nuvra
