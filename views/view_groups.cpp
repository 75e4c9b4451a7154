// Messages to groups of views, and hit testing.
#include "views/view.h"

namespace rqm {

// Any sibling will do as start, because the walk begins again from the first one. A null start
// gives null, which also covers a parent without children.
View* sendUntilAnswered(View* start, int32_t message) {
  if (start == nullptr) return nullptr;
  // v->next is read after the handler returns, so a view that does not answer must still exist and
  // be linked then.
  for (View* v = start->firstSibling(); v != nullptr; v = v->next) {
    if (v->handle(message) != MsgNotHandled) return v;
  }
  return nullptr;
}

View* sendUntilAnsweredBackwards(View* start, int32_t message) {
  if (start == nullptr) return nullptr;
  for (View* v = start->lastSibling(); v != nullptr; v = v->prev) {
    if (v->handle(message) != MsgNotHandled) return v;
  }
  return nullptr;
}

View* nextAnswering(View* view, int32_t message) {
  for (View* v = view->next; v != nullptr; v = v->next) {
    if (v->handle(message) != MsgNotHandled) return v;
  }
  // Wraps round and stops before the view itself, which is not asked: among A B C D, starting from
  // C, the order is D, A, B.
  for (View* v = view->firstSibling(); v != view; v = v->next) {
    if (v->handle(message) != MsgNotHandled) return v;
  }
  return view;
}

View* prevAnswering(View* view, int32_t message) {
  for (View* v = view->prev; v != nullptr; v = v->prev) {
    if (v->handle(message) != MsgNotHandled) return v;
  }
  for (View* v = view->lastSibling(); v != view; v = v->prev) {
    if (v->handle(message) != MsgNotHandled) return v;
  }
  return view;
}

void sendToSiblings(View* view, int32_t message) {
  for (View* v = view->firstSibling(); v != nullptr; v = v->next) {
    if (v != view) v->handle(message);
  }
}

void sendToAll(View* view, int32_t message) {
  for (View* v = view->firstSibling(); v != nullptr; v = v->next)
    v->handle(message);
}

View* sendToChildrenUntilAnswered(View* parent, int32_t message) {
  return sendUntilAnswered(parent->firstChild, message);
}

View* sendToChildrenUntilAnsweredBackwards(View* parent, int32_t message) {
  return sendUntilAnsweredBackwards(parent->firstChild, message);
}

void sendToChildren(View* parent, int32_t message) {
  // sendToAll calls firstSibling on its view, so an empty child list must not reach it.
  if (parent->firstChild != nullptr) sendToAll(parent->firstChild, message);
}

void setGroup(View* view, View* group) {
  view->group = group;
  // The view is told before its descendants are updated: its handler still finds the old group in
  // them.
  view->handle(MsgGroupChanged);
  for (View* child = view->firstChild; child != nullptr; child = child->next) {
    setGroup(child, group);
  }
}

namespace {

struct HitSearch {
  vistel::Point point;
  const View* excluded;
  bool stop = false;

  View* visit(View* view) {
    // Tested before the rectangle, so that reaching the excluded view ends the search even where
    // the point lies outside it.
    if (view == excluded) {
      stop = true;
      return nullptr;
    }
    if (!vistel::contains(view->visible, point)) return nullptr;
    View* result = view;
    // Later children are painted over earlier ones, so the last hit wins. With A, B and C all
    // under the point and C excluded, the result is B; stop also ends the loops of the callers.
    for (View* child = view->firstChild; child != nullptr && !stop; child = child->next) {
      if (View* hit = visit(child)) result = hit;
    }
    return result;
  }
};

}  // namespace

View* hitTest(View* root, vistel::Point point, const View* excluded) {
  if (root == nullptr) return nullptr;
  HitSearch search{point, excluded};
  return search.visit(root);
}

}  // namespace rqm
