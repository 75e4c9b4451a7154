#pragma once

#include <cstdint>

#include "graphics/rect.h"
#include "views/messages.h"

namespace rqm {

// Anything that answers messages. Its one operation answers "not handled".
class MessageReceiver {
 public:
  virtual int32_t handle(int32_t message);

 protected:
  ~MessageReceiver() = default;
};

// A rectangle on screen with a position relative to its parent, children
// painted over it in list order, an optional background and a message handler.
// Views live on the heap and are owned by their parents: destroying a view
// destroys its children first.
class View : public MessageReceiver {
 public:
  View() = default;
  // Appended as the last child of parent (null gives a root), owned by it.
  View(View* parent, vistel::Point origin, vistel::Point size);

  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // Plain views absorb a press (0 to MsgMouseDown) and pass everything else.
  int32_t handle(int32_t message) override;
  // Destroys the children (each with flags 3), then runs the destructor
  // chain, which unlinks the view from its parent; with DestroyFree set the
  // memory is released too. Subclasses put their own teardown in their
  // destructors, which therefore run after the children are gone.
  virtual void destroy(int16_t flags);
  // Paints the view's own pixels: the background when there is one.
  virtual void draw();
  // Declared after the three operations so that their slots come first.
  // Deleting a view directly also destroys its children, after the
  // subclass destructors; destroy (3) is the usual way.
  virtual ~View();

  // Tree.
  void setParent(View* newParent);  // appended last; the owner is unchanged
  void unlink();                    // leaves the parent field as it is
  View* firstSibling();
  View* lastSibling();
  void insertAfter(View* anchor);  // links this free view after anchor
  void insertBefore(View* anchor);
  bool isOwnedBy(const View* candidate) const;  // the chain starts at this view

  // Geometry; bounds and visible are kept up to date.
  void moveTo(vistel::Point newOrigin);
  void moveBy(vistel::Point delta);
  void resize(vistel::Point newSize);
  void setAnchors(int16_t h, int16_t v);
  void setBackground(int16_t colour);  // nothing is repainted
  bool isOpaqueVisible() const { return opaque && !hidden; }
  void computeBounds();
  void computeBoundsTree();
  void destroyChildren();

  View* owner = nullptr;
  View* parent = nullptr;
  View* firstChild = nullptr;
  View* prev = nullptr;
  View* next = nullptr;
  vistel::Rect bounds;   // absolute screen rectangle
  vistel::Rect visible;  // bounds clipped by every ancestor; empty when hidden
  vistel::Point origin;  // relative to the parent's top-left corner
  vistel::Point size;
  vistel::Point preferredSize;  // (0, 0): size is used
  int16_t hAnchor = AnchorFixed;
  int16_t vAnchor = AnchorFixed;
  bool opaque = false;
  bool hidden = false;
  View* group = nullptr;  // root of the drag group
  int16_t background = NoBackground;
};

// Messages to groups of views; each returns the view that answered, or null.
View* sendUntilAnswered(View* start, int32_t message);
View* sendUntilAnsweredBackwards(View* start, int32_t message);
// The next (previous) sibling, cyclically, that answers; the view itself if none does.
View* nextAnswering(View* view, int32_t message);
View* prevAnswering(View* view, int32_t message);
void sendToSiblings(View* view, int32_t message);  // every sibling but the view
void sendToAll(View* view, int32_t message);       // every sibling and the view
View* sendToChildrenUntilAnswered(View* parent, int32_t message);
View* sendToChildrenUntilAnsweredBackwards(View* parent, int32_t message);
void sendToChildren(View* parent, int32_t message);
// Stores group in the view and all its descendants, each told MsgGroupChanged.
void setGroup(View* view, View* group);

// The view painted topmost at point in root's tree, skipping everything
// painted after excluded (and excluded itself); null when nothing is there.
View* hitTest(View* root, vistel::Point point, const View* excluded = nullptr);

}  // namespace rqm
