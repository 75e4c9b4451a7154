/*
 * Keeps the tree of views and their cached screen rectangles. Children form a doubly linked list
 * that starts at the parent's firstChild. origin is relative to the parent, bounds is absolute,
 * and visible is bounds clipped to the parent's visible, so a parent must be computed before its
 * children. The parent link governs placement and destruction; the separate owner link is the path
 * that isOwnedBy follows.
 */
#include "views/view.h"

#include "graphics/primitives.h"

namespace rqm {

int32_t MessageReceiver::handle(int32_t) {
  return MsgNotHandled;
}

View::View(View* parent, vistel::Point origin_, vistel::Point size_) {
  setParent(parent);
  owner = parent;
  origin = origin_;
  size = size_;
  computeBounds();
}

View::~View() {
  destroyChildren();  // left only when the view was deleted without destroy
  unlink();
}

void View::destroyChildren() {
  // Each child unlinks itself as it goes, so firstChild walks the list.
  while (firstChild != nullptr)
    firstChild->destroy(DestroyDefault);
}

int32_t View::handle(int32_t message) {
  // A plain view accepts presses, which keeps them from the views beneath it, and leaves other
  // messages to its owner.
  return message == MsgMouseDown ? MsgHandled : MsgNotHandled;
}

void View::destroy(int16_t flags) {
  // Children go first, while this view is still whole.
  destroyChildren();
  // DestroyDefault is 3 and so includes DestroyFree. Either branch ends the view's life, so
  // nothing may use it afterwards.
  if ((flags & DestroyFree) != 0) {
    delete this;
  } else {
    this->~View();  // storage provided by the caller stays
  }
}

void View::draw() {
  if (background == NoBackground) return;
  vistel::setColor(background);
  vistel::fillRect(bounds);
}

void View::setParent(View* newParent) {
  if (parent != nullptr) unlink();
  // Cleared only after unlink, which needs the old parent to move its firstChild on.
  parent = nullptr;
  if (newParent == nullptr) return;
  if (newParent->firstChild == nullptr) {
    newParent->firstChild = this;
  } else {
    // Goes to the end of the list, so drawTree paints it over its earlier siblings.
    insertAfter(newParent->firstChild->lastSibling());
  }
  parent = newParent;
}

void View::unlink() {
  // Removing the first child makes the next one first. parent itself stays set; setParent resets
  // it.
  if (parent != nullptr && parent->firstChild == this) parent->firstChild = next;
  if (prev != nullptr) prev->next = next;
  if (next != nullptr) next->prev = prev;
  prev = nullptr;
  next = nullptr;
}

View* View::firstSibling() {
  View* v = this;
  while (v->prev != nullptr)
    v = v->prev;
  return v;
}

View* View::lastSibling() {
  View* v = this;
  while (v->next != nullptr)
    v = v->next;
  return v;
}

void View::insertAfter(View* anchor) {
  prev = anchor;
  // Read before the anchor is changed; the other way round the view would become its own next.
  next = anchor->next;
  if (next != nullptr) next->prev = this;
  anchor->next = this;
}

void View::insertBefore(View* anchor) {
  next = anchor;
  prev = anchor->prev;
  if (prev != nullptr) {
    prev->next = this;
  } else if (anchor->parent != nullptr && anchor->parent->firstChild == anchor) {
    anchor->parent->firstChild = this;
  }
  anchor->prev = this;
}

bool View::isOwnedBy(const View* candidate) const {
  // The walk begins at the view itself, so a view counts as owned by itself and a press directly
  // on a modal view is let through.
  for (const View* v = this; v != nullptr; v = v->owner) {
    if (v == candidate) return true;
  }
  return false;
}

void View::moveTo(vistel::Point newOrigin) {
  origin = newOrigin;
  // Sent before the rectangles are recomputed, so a handler sees the new origin but the old
  // bounds.
  handle(MsgMoved);
  computeBoundsTree();
}

void View::moveBy(vistel::Point delta) {
  moveTo(vistel::Point{static_cast<int16_t>(origin.x + delta.x),
                       static_cast<int16_t>(origin.y + delta.y)});
}

namespace {

// How much a child anchored with `anchor` moves (AnchorMove) or grows
// (AnchorStretch) when its parent grows by delta.
void follow(int16_t anchor, int16_t delta, int16_t& position, int16_t& extent) {
  if (anchor == AnchorMove) position = static_cast<int16_t>(position + delta);
  if (anchor == AnchorStretch) extent = static_cast<int16_t>(extent + delta);
}

}  // namespace

void View::resize(vistel::Point newSize) {
  const vistel::Point delta{static_cast<int16_t>(newSize.x - size.x),
                            static_cast<int16_t>(newSize.y - size.y)};
  size = newSize;
  handle(MsgResized);
  // Must come before the loop, because each child's rectangles are derived from this view's bounds
  // and visible.
  computeBounds();
  for (View* child = firstChild; child != nullptr; child = child->next) {
    vistel::Point childSize = child->size;
    // When the parent grows from 100 to 120 wide, an AnchorMove child at x = 80 goes to 100, and
    // an AnchorStretch child 50 wide becomes 70.
    follow(child->hAnchor, delta.x, child->origin.x, childSize.x);
    follow(child->vAnchor, delta.y, child->origin.y, childSize.y);
    // Also when nothing changed: this recomputes the child's rectangles.
    child->resize(childSize);
  }
}

void View::setAnchors(int16_t h, int16_t v) {
  hAnchor = h;
  vAnchor = v;
  computeBounds();
}

void View::setBackground(int16_t colour) {
  background = colour;
  // Overwrites any earlier opaque setting, so a caller that wants a different one must set it
  // afterwards.
  opaque = colour != NoBackground;
}

void View::computeBounds() {
  vistel::Point topLeft = origin;
  if (parent != nullptr) {
    // A parent whose bounds start at 50, 40 and an origin of 10, 5 give a corner at 60, 45.
    topLeft.x = static_cast<int16_t>(topLeft.x + parent->bounds.x1);
    topLeft.y = static_cast<int16_t>(topLeft.y + parent->bounds.y1);
  }
  bounds = vistel::makeRect(topLeft.x, topLeft.y, topLeft.x + size.x, topLeft.y + size.y);
  if (bounds.isEmpty()) bounds = vistel::Rect{};
  if (hidden) {
    // Hides the descendants too, since each one clips to its parent's visible.
    visible = vistel::Rect{};
  } else if (parent != nullptr) {
    vistel::intersect(bounds, parent->visible, visible);
  } else {
    visible = bounds;
  }
}

void View::computeBoundsTree() {
  // The parent goes first, as in resize, but no sizes change and no messages are sent.
  computeBounds();
  for (View* child = firstChild; child != nullptr; child = child->next)
    child->computeBoundsTree();
}

}  // namespace rqm
