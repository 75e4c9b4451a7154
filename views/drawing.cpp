#include "views/drawing.h"

#include "graphics/clip_saver.h"
#include "graphics/draw_state.h"
#include "uibase/mouse_source.h"
#include "views/view.h"

namespace rqm {
namespace {

bool coversAll(const vistel::Rect& outer, const vistel::Rect& r) {
  return r.x1 >= outer.x1 && r.y1 >= outer.y1 && r.x2 <= outer.x2 && r.y2 <= outer.y2;
}

// The view from which a repaint of rect starts: one that paints every pixel
// behind the area, so that views without a background come out right.
View* repaintStart(View* view, const vistel::Rect& rect) {
  if (view->isOpaqueVisible()) return view;
  for (View* v = view->prev; v != nullptr; v = v->prev) {
    if (v->isOpaqueVisible() && coversAll(v->visible, rect)) return v;
  }
  View* top = view;
  for (View* v = view->parent; v != nullptr; v = v->parent) {
    if (v->isOpaqueVisible()) return v;
    top = v;
  }
  return top;
}

}  // namespace

void drawTree(View* view) {
  vistel::Rect saved;
  vistel::getClip(saved);
  vistel::Rect clip;
  if (!vistel::intersect(saved, view->visible, clip)) return;
  // Drawing or erasing the cursor leaves the clip at the whole screen, so the
  // clip is set again after each of the two cursor calls.
  hideCursor();
  vistel::setClip(clip);
  view->draw();
  showCursor();
  for (View* child = view->firstChild; child != nullptr; child = child->next) {
    vistel::setClip(clip);
    drawTree(child);
  }
  vistel::setClip(saved);
}

void redrawArea(View* view, const vistel::Rect& rect) {
  hideCursor();
  const vistel::ClipSaver clip(rect);
  View* start = repaintStart(view, rect);
  drawTree(start);
  // Whatever lies over the area: later siblings of the start and of each of
  // its ancestors (dialogs and menus appended to the root, for instance).
  for (View* v = start; v != nullptr; v = v->parent) {
    for (View* later = v->next; later != nullptr; later = later->next)
      drawTree(later);
  }
  showCursor();
}

void redraw(View* view) {
  redrawArea(view, view->visible);
}

void redrawFrame(View* view, const vistel::Rect& rect, int16_t width) {
  const auto in = [](int a, int w) { return static_cast<int16_t>(a + w); };
  redrawArea(view, vistel::Rect{rect.x1, rect.y1, in(rect.x1, width), rect.y2});
  redrawArea(view, vistel::Rect{rect.x1, rect.y1, rect.x2, in(rect.y1, width)});
  redrawArea(view, vistel::Rect{in(rect.x2, -width), rect.y1, rect.x2, rect.y2});
  redrawArea(view, vistel::Rect{rect.x1, in(rect.y2, -width), rect.x2, rect.y2});
}

void hide(View* view, bool repaint) {
  if (view->hidden) return;
  const vistel::Rect was = view->visible;
  view->hidden = true;
  view->computeBoundsTree();
  if (repaint) redrawArea(view, was);
}

void show(View* view, bool repaint) {
  if (!view->hidden) return;
  view->hidden = false;
  view->computeBoundsTree();
  if (repaint) redraw(view);
}

void setVisible(View* view, bool visible, bool repaint) {
  if (visible) {
    show(view, repaint);
  } else {
    hide(view, repaint);
  }
}

}  // namespace rqm
