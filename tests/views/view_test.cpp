/*
 * Checks the view tree by building small trees and reading back links, rectangles, hit tests,
 * message order and destruction order. Most tests put their views on the heap under a parentless
 * root, and destroying that root at the end takes the whole tree with it. Views that log write
 * into a vector owned by the test, so this vector has to be declared before the tree and outlive
 * it. Fields such as hidden, owner and parent are sometimes set directly, and a test that changes
 * hidden must then recompute the bounds itself.
 */
#include "views/view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rqm {
namespace {

// A view that writes every message it receives, and its destruction, to a log.
class LoggingView : public View {
 public:
  // The answer is fixed at construction: the default lets a walk that looks for an answer pass on
  // to the next view, while MsgHandled makes it stop here.
  LoggingView(std::vector<std::string>& log, std::string name, View* parent, vistel::Point origin,
              vistel::Point size, int32_t answer = MsgNotHandled)
      : View(parent, origin, size), log_(log), name_(std::move(name)), answer_(answer) {}
  // The body runs before the members are destroyed, so name_ is still usable. It also runs before
  // the View destructor, which lets the log show whether children went earlier than that.
  ~LoggingView() override { log_.push_back(name_ + " destroyed"); }

  int32_t handle(int32_t message) override {
    log_.push_back(name_ + " " + std::to_string(message));
    return answer_;
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  int32_t answer_;
};

// Follows only firstChild and next. A wrong prev link would go unnoticed here, so tests that care
// about prev check it separately.
std::vector<View*> children(View* parent) {
  std::vector<View*> out;
  for (View* v = parent->firstChild; v != nullptr; v = v->next)
    out.push_back(v);
  return out;
}

// The casts are needed because braces reject an implicit narrowing from int. Arguments have to fit
// in int16_t.
vistel::Point pt(int x, int y) {
  return vistel::Point{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

TEST(ViewTest, PlainViewAbsorbsPressesAndPassesEverythingElse) {
  View v;
  EXPECT_EQ(v.handle(MsgMouseDown), MsgHandled);
  for (int32_t m : {int32_t{MsgKey}, int32_t{MsgClick}, int32_t{MsgTakeFocus}, int32_t{150}})
    EXPECT_EQ(v.handle(m), MsgNotHandled);
  EXPECT_EQ(v.background, NoBackground);
  EXPECT_FALSE(v.opaque);
  // The test never writes opaque itself; it follows from the background, on for a colour and off
  // again for NoBackground.
  v.setBackground(3);
  EXPECT_TRUE(v.opaque);
  v.setBackground(NoBackground);
  EXPECT_FALSE(v.opaque);
}

TEST(ViewTest, ChildBoundsFollowParentAndAreClippedByIt) {
  View* root = new View(nullptr, pt(10, 20), pt(100, 50));
  View* child = new View(root, pt(80, 40), pt(40, 30));
  EXPECT_EQ(child->owner, root);
  // Origins are relative to the parent: 10 + 80 = 90 and 20 + 40 = 60, then 40 by 30 is added for
  // the far corner. The root ends at (110, 70), so visible is cut there while bounds keeps the
  // full size.
  EXPECT_EQ(child->bounds, vistel::makeRect(90, 60, 130, 90));
  EXPECT_EQ(child->visible, vistel::makeRect(90, 60, 110, 70));
  // A grandchild keeps its true position inside a clipped parent.
  View* grandchild = new View(child, pt(25, 5), pt(10, 10));
  // Counted from the child's unclipped corner: 90 + 25 = 115 and 60 + 5 = 65. This lies inside the
  // child's bounds but right of x = 110, where its visible part ends, so nothing of the grandchild
  // shows.
  EXPECT_EQ(grandchild->bounds, vistel::makeRect(115, 65, 125, 75));
  EXPECT_TRUE(grandchild->visible.isEmpty());
  root->destroy(DestroyDefault);
}

TEST(ViewTest, EmptyAndNegativeSizesGiveEmptyRectangles) {
  struct Case {
    vistel::Point size;
  };
  for (Case c : {Case{pt(0, 10)}, Case{pt(10, 0)}, Case{pt(-5, 10)}, Case{pt(10, -1)}}) {
    View* root = new View(nullptr, pt(0, 0), pt(640, 480));
    View* v = new View(root, pt(50, 50), c.size);
    View* child = new View(v, pt(0, 0), pt(20, 20));
    SCOPED_TRACE("size " + std::to_string(c.size.x) + "x" + std::to_string(c.size.y));
    // The rectangle collapses to all zeros instead of keeping its corner at (50, 50), which is why
    // the child below is placed from (0, 0).
    EXPECT_EQ(v->bounds, vistel::Rect{});
    EXPECT_EQ(v->visible, vistel::Rect{});
    // Placed relative to (0, 0) and clipped away entirely.
    EXPECT_EQ(child->bounds, vistel::makeRect(0, 0, 20, 20));
    EXPECT_EQ(child->visible, vistel::Rect{});
    EXPECT_EQ(hitTest(root, pt(50, 50)), root);
    // (5, 5) is inside the child's bounds, yet the root answers: hit testing goes by the visible
    // rectangle, and the child's is empty.
    EXPECT_EQ(hitTest(root, pt(5, 5)), root);
    root->destroy(DestroyDefault);
  }
}

TEST(ViewTest, HiddenParentHidesChildren) {
  View* root = new View(nullptr, pt(0, 0), pt(100, 100));
  View* panel = new View(root, pt(10, 10), pt(50, 50));
  View* child = new View(panel, pt(5, 5), pt(10, 10));
  // Setting the flag alone changes no rectangle; computeBoundsTree has to follow to bring the
  // panel and its descendants up to date.
  panel->hidden = true;
  panel->computeBoundsTree();
  EXPECT_EQ(panel->visible, vistel::Rect{});
  // Hiding is not copied down into the children's flags. They lose only their visible rectangle
  // and keep their bounds, here 10 + 5 = 15.
  EXPECT_FALSE(child->hidden);
  EXPECT_EQ(child->visible, vistel::Rect{});
  EXPECT_EQ(child->bounds, vistel::makeRect(15, 15, 25, 25));
  EXPECT_EQ(hitTest(root, pt(20, 20)), root);
  root->destroy(DestroyDefault);
}

TEST(ViewTest, SetParentMovesViewToEndOfNewParent) {
  View* a = new View(nullptr, pt(0, 0), pt(10, 10));
  View* b = new View(nullptr, pt(0, 0), pt(10, 10));
  View* a1 = new View(a, pt(0, 0), pt(1, 1));
  View* a2 = new View(a, pt(0, 0), pt(1, 1));
  View* a3 = new View(a, pt(0, 0), pt(1, 1));
  View* b1 = new View(b, pt(0, 0), pt(1, 1));

  a1->setParent(b);  // the first child leaves
  EXPECT_EQ(children(a), (std::vector<View*>{a2, a3}));
  EXPECT_EQ(children(b), (std::vector<View*>{b1, a1}));
  EXPECT_EQ(a1->parent, b);
  EXPECT_EQ(a1->owner, a);  // unchanged
  // The new first child must lose its link to the view that left, which children() would not
  // reveal.
  EXPECT_EQ(a2->prev, nullptr);

  a3->setParent(b);  // the last child leaves
  EXPECT_EQ(children(a), (std::vector<View*>{a2}));
  EXPECT_EQ(children(b), (std::vector<View*>{b1, a1, a3}));
  EXPECT_EQ(a2->next, nullptr);

  a1->setParent(nullptr);  // free
  EXPECT_EQ(children(b), (std::vector<View*>{b1, a3}));
  EXPECT_EQ(a1->parent, nullptr);
  EXPECT_EQ(a1->prev, nullptr);
  EXPECT_EQ(a1->next, nullptr);

  a1->setParent(b);
  // Places the view by hand instead of through setParent, which would append it. The parent field
  // is cleared before insertBefore and set after it, so b's firstChild has to be updated through
  // b1, the view already in the list.
  a1->unlink();
  a1->parent = nullptr;
  a1->insertBefore(b1);  // before the first child it becomes the first
  a1->parent = b;
  EXPECT_EQ(children(b), (std::vector<View*>{a1, b1, a3}));
  // Destroying a single child must also take it out of its parent's list, or the later destruction
  // of b would reach it again.
  a1->destroy(DestroyDefault);
  EXPECT_EQ(children(b), (std::vector<View*>{b1, a3}));
  a->destroy(DestroyDefault);
  b->destroy(DestroyDefault);
}

TEST(ViewTest, ResizeMovesAndStretchesAnchoredChildren) {
  std::vector<std::string> log;
  auto* parent = new LoggingView(log, "parent", nullptr, pt(0, 0), pt(200, 100));
  auto* fixed = new LoggingView(log, "fixed", parent, pt(10, 10), pt(20, 20));
  auto* right = new LoggingView(log, "right", parent, pt(150, 10), pt(20, 20));
  auto* tall = new LoggingView(log, "tall", parent, pt(10, 30), pt(20, 60));
  auto* inner = new LoggingView(log, "inner", right, pt(2, 2), pt(5, 5));
  // The first argument is for the horizontal direction, the second for the vertical. The views
  // left without a call show the default, which keeps place and size.
  right->setAnchors(AnchorMove, AnchorFixed);
  tall->setAnchors(AnchorFixed, AnchorStretch);
  // Drops whatever was logged during the setup, so that the comparison below sees the resize
  // alone.
  log.clear();

  // The width grows by 10 and the height shrinks by 4. So right moves from x = 150 to 160 and
  // carries inner along to 162, while tall keeps its top and its bottom goes from 90 to 86.
  parent->resize(pt(210, 96));

  EXPECT_EQ(parent->bounds, vistel::makeRect(0, 0, 210, 96));
  EXPECT_EQ(fixed->bounds, vistel::makeRect(10, 10, 30, 30));
  EXPECT_EQ(right->bounds, vistel::makeRect(160, 10, 180, 30));
  EXPECT_EQ(inner->bounds, vistel::makeRect(162, 12, 167, 17));
  EXPECT_EQ(tall->bounds, vistel::makeRect(10, 30, 30, 86));
  // The expected order is depth first: a view, then its children, then its next sibling, which
  // puts inner between right and tall.
  const std::string resized = std::to_string(MsgResized);
  // Every view hears MsgResized, also with no change of size; nobody hears MsgMoved.
  EXPECT_EQ(log,
            (std::vector<std::string>{"parent " + resized, "fixed " + resized, "right " + resized,
                                      "inner " + resized, "tall " + resized}));
  parent->destroy(DestroyDefault);
}

TEST(ViewTest, MoveToTellsTheViewAndRecomputesDescendants) {
  std::vector<std::string> log;
  auto* root = new View(nullptr, pt(0, 0), pt(640, 480));
  auto* v = new LoggingView(log, "v", root, pt(10, 10), pt(50, 50));
  auto* child = new View(v, pt(5, 5), pt(10, 10));
  // The offset is added to the origin: (10 + 100, 10 - 5) = (110, 5). The child's bounds follow
  // without a further call, to 110 + 5 = 115 and 5 + 5 = 10.
  v->moveBy(pt(100, -5));
  EXPECT_EQ(v->origin, pt(110, 5));
  EXPECT_EQ(child->bounds, vistel::makeRect(115, 10, 125, 20));
  EXPECT_EQ(log, (std::vector<std::string>{"v " + std::to_string(MsgMoved)}));
  root->destroy(DestroyDefault);
}

TEST(ViewTest, HitTestWithExclusionWalksDownThroughOverlappingSiblings) {
  View* root = new View(nullptr, pt(0, 0), pt(640, 480));
  View* lower = new View(root, pt(10, 10), pt(100, 100));
  View* upper = new View(root, pt(50, 50), pt(100, 100));
  View* deep = new View(upper, pt(0, 0), pt(20, 20));
  View* lowerChild = new View(lower, pt(80, 80), pt(10, 10));  // under upper at (95, 95)

  // Passing each answer back as the exclusion steps one view further down the stack: deep, upper,
  // lower, root, then nothing. Excluding a view also rules out its children and what lies over it;
  // without upper the answer is not deep, and without lower it is neither of those.
  EXPECT_EQ(hitTest(root, pt(55, 55)), deep);
  EXPECT_EQ(hitTest(root, pt(55, 55), deep), upper);
  EXPECT_EQ(hitTest(root, pt(55, 55), upper), lower);
  EXPECT_EQ(hitTest(root, pt(55, 55), lower), root);
  EXPECT_EQ(hitTest(root, pt(55, 55), root), nullptr);

  EXPECT_EQ(hitTest(root, pt(95, 95)), upper);
  // Below the excluded view the search again goes to the deepest match, so lower's child wins over
  // lower.
  EXPECT_EQ(hitTest(root, pt(95, 95), upper), lowerChild);
  // Right and bottom edges are outside.
  EXPECT_EQ(hitTest(root, pt(70, 55)), upper);
  // deep spans x from 50 up to but not including 70, so 69 is its last column.
  EXPECT_EQ(hitTest(root, pt(69, 55)), deep);
  EXPECT_EQ(hitTest(root, pt(640, 10)), nullptr);

  upper->hidden = true;
  upper->computeBoundsTree();
  EXPECT_EQ(hitTest(root, pt(55, 55)), lower);
  root->destroy(DestroyDefault);
}

TEST(ViewTest, GroupMessagesVisitSiblingsInOrder) {
  std::vector<std::string> log;
  View* root = new View(nullptr, pt(0, 0), pt(10, 10));
  auto* a = new LoggingView(log, "a", root, pt(0, 0), pt(1, 1));
  // The only view that answers, so every search below has to end at b.
  auto* b = new LoggingView(log, "b", root, pt(0, 0), pt(1, 1), MsgHandled);
  auto* c = new LoggingView(log, "c", root, pt(0, 0), pt(1, 1));
  new LoggingView(log, "d", root, pt(0, 0), pt(1, 1));

  struct Case {
    const char* what;
    View* answered;
    View* expected;
    std::vector<std::string> visits;
  };
  // Elements of a braced list are evaluated left to right, so all the calls log in table order
  // before the loop starts. The plain searches start at the first or last sibling whichever view
  // is passed, while nextAnswering and prevAnswering start beside the given view and wrap round.
  // With no other answer they return the given view without sending it the message.
  const std::vector<Case> cases = {
      {"sendUntilAnswered", sendUntilAnswered(c, 7), b, {"a 7", "b 7"}},
      {"backwards", sendUntilAnsweredBackwards(a, 7), b, {"d 7", "c 7", "b 7"}},
      {"nextAnswering wraps", nextAnswering(c, 7), b, {"d 7", "a 7", "b 7"}},
      {"prevAnswering wraps", prevAnswering(a, 7), b, {"d 7", "c 7", "b 7"}},
      {"nextAnswering, no answer", nextAnswering(b, 7), b, {"c 7", "d 7", "a 7"}},
      {"prevAnswering, no answer", prevAnswering(b, 7), b, {"a 7", "d 7", "c 7"}},
      {"children", sendToChildrenUntilAnswered(root, 7), b, {"a 7", "b 7"}},
      {"children backwards",
       sendToChildrenUntilAnsweredBackwards(root, 7),
       b,
       {"d 7", "c 7", "b 7"}},
  };
  // The calls above ran in order; split the log by the visits each expects.
  size_t at = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.answered, c.expected);
    // An assertion that stops the test, because the iterators below would otherwise run past the
    // end of the log.
    ASSERT_LE(at + c.visits.size(), log.size());
    EXPECT_EQ(std::vector<std::string>(log.begin() + at, log.begin() + at + c.visits.size()),
              c.visits);
    at += c.visits.size();
  }
  // Catches extra visits after the last case; the eight cases account for 22 entries.
  EXPECT_EQ(at, log.size());

  log.clear();
  sendToSiblings(b, 8);
  EXPECT_EQ(log, (std::vector<std::string>{"a 8", "c 8", "d 8"}));
  log.clear();
  sendToAll(c, 9);
  // c gets the message too, unlike with sendToSiblings, and b's MsgHandled does not end the round.
  EXPECT_EQ(log, (std::vector<std::string>{"a 9", "b 9", "c 9", "d 9"}));

  View* empty = new View(root, pt(0, 0), pt(1, 1));
  EXPECT_EQ(sendToChildrenUntilAnswered(empty, 7), nullptr);
  log.clear();
  sendToChildren(empty, 7);
  EXPECT_TRUE(log.empty());
  root->destroy(DestroyDefault);
}

TEST(ViewTest, SetGroupReachesEveryDescendant) {
  std::vector<std::string> log;
  View* group = new View(nullptr, pt(0, 0), pt(10, 10));
  auto* v = new LoggingView(log, "v", group, pt(0, 0), pt(1, 1));
  auto* w = new LoggingView(log, "w", v, pt(0, 0), pt(1, 1));
  // The starting view is included, and it is told before its descendant.
  setGroup(v, group);
  EXPECT_EQ(v->group, group);
  EXPECT_EQ(w->group, group);
  const std::string changed = std::to_string(MsgGroupChanged);
  EXPECT_EQ(log, (std::vector<std::string>{"v " + changed, "w " + changed}));
  group->destroy(DestroyDefault);
}

TEST(ViewTest, OwnerChainStartsAtTheViewItself) {
  View* root = new View(nullptr, pt(0, 0), pt(10, 10));
  View* a = new View(root, pt(0, 0), pt(1, 1));
  View* b = new View(a, pt(0, 0), pt(1, 1));
  View* stranger = new View(root, pt(0, 0), pt(1, 1));
  EXPECT_TRUE(b->isOwnedBy(b));
  EXPECT_TRUE(b->isOwnedBy(root));
  EXPECT_FALSE(b->isOwnedBy(stranger));
  // The chain ends at null, but null does not count as an owner.
  EXPECT_FALSE(b->isOwnedBy(nullptr));
  b->owner = stranger;  // the owner chain is not the parent chain
  EXPECT_TRUE(b->isOwnedBy(stranger));
  EXPECT_FALSE(a->isOwnedBy(b));
  root->destroy(DestroyDefault);
}

// Records how many siblings remain in the parent's list as each child goes.
class CountingView : public LoggingView {
 public:
  using LoggingView::LoggingView;
  // Reads parent, so it may be used only for views that have one, and the parent must still be
  // alive at this point. The count includes the view being destroyed.
  ~CountingView() override {
    int n = 0;
    for (View* v = parent->firstChild; v != nullptr; v = v->next)
      ++n;
    remaining.push_back(n);
  }
  // Shared by all instances and never cleared, so another test using this class would have to
  // empty it first.
  static inline std::vector<int> remaining;
};

TEST(ViewTest, DestroyingAParentDestroysChildrenInOrderFirst) {
  std::vector<std::string> log;
  View* keeper = new View(nullptr, pt(0, 0), pt(10, 10));
  auto* parent = new LoggingView(log, "parent", keeper, pt(0, 0), pt(10, 10));
  new CountingView(log, "first", parent, pt(0, 0), pt(1, 1));
  auto* second = new CountingView(log, "second", parent, pt(0, 0), pt(1, 1));
  new LoggingView(log, "grandchild", second, pt(0, 0), pt(1, 1));
  new CountingView(log, "third", parent, pt(0, 0), pt(1, 1));
  View* sibling = new View(keeper, pt(0, 0), pt(1, 1));

  // The grandchild's entry comes before second's, though second logs in its own destructor. So
  // destroy has to finish the children before the view's destructor starts; leaving them to the
  // View destructor would reverse the two.
  parent->destroy(DestroyDefault);

  EXPECT_EQ(log,
            (std::vector<std::string>{"first destroyed", "grandchild destroyed", "second destroyed",
                                      "third destroyed", "parent destroyed"}));
  // Each child is still linked while its own destructor runs, then unlinked.
  EXPECT_EQ(CountingView::remaining, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(children(keeper), (std::vector<View*>{sibling}));
  keeper->destroy(DestroyDefault);
}

TEST(ViewTest, DestroyWithoutFreeFlagKeepsCallerStorage) {
  View* root = new View(nullptr, pt(0, 0), pt(10, 10));
  // A plain byte array has no alignment guarantee suitable for a View, hence alignas for the
  // placement new.
  alignas(View) unsigned char storage[sizeof(View)];
  View* v = new (storage) View(root, pt(0, 0), pt(1, 1));
  new View(v, pt(0, 0), pt(1, 1));
  // The flag matters because this memory is on the stack and must not go to the heap's release.
  // Unlinking matters as well: the root is destroyed later and must not find the view again.
  v->destroy(0);  // children freed, unlinked, storage left to us
  EXPECT_EQ(root->firstChild, nullptr);
  root->destroy(DestroyDefault);
}

}  // namespace
}  // namespace rqm
