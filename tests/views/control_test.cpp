/*
 * Checks how a control limits its value, takes and gives back the focus, and answers keys and
 * presses. The focus tests send messages straight to the controls instead of injecting input, then
 * compare the dispatcher's focus, the control's own flag and a shared log of focus changes. They
 * depend on each control remembering who had the focus before it, which makes the order of takes
 * and drops significant.
 */
#include "views/control.h"
#include "uibase/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/dispatcher.h"
#include "views_fixture.h"

namespace rqm {
namespace {

// A control that logs focus changes and answers a command to a click.
class ProbeControl : public Control {
 public:
  ProbeControl(View* parent, std::vector<std::string>& log, std::string name)
      : Control(parent, vistel::Point{0, 0}, vistel::Point{10, 10}),
        log_(log),
        name_(std::move(name)) {}
  int32_t handle(int32_t message) override {
    if (message == MsgFocusGained) log_.push_back(name_ + " gained");
    if (message == MsgFocusLost) log_.push_back(name_ + " lost");
    // Returns without passing the click to Control, so the answer is known to come from here.
    if (message == MsgClick) {
      log_.push_back(name_ + " click");
      return 4242;
    }
    return Control::handle(message);
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

TEST(ControlTest, ValueStaysWithinBounds) {
  struct Step {
    enum { SetValue, SetMin, SetMax } op;
    int16_t arg;
    int16_t value, min, max;
  };
  // The steps build on each other, and each row ends with the expected value, min and max. Moving
  // a bound does not move the value: setMin(10) is cut to the max of 3, yet the value stays 0.
  const std::vector<Step> steps = {
      {Step::SetValue, 5, 0, 0, 0},  // both bounds 0: only 0
      {Step::SetMax, 1, 0, 0, 1},   {Step::SetValue, 5, 1, 0, 1}, {Step::SetValue, -3, 0, 0, 1},
      {Step::SetMax, 3, 0, 0, 3},   {Step::SetMin, 10, 0, 3, 3},  // not above max
      {Step::SetMin, 0, 0, 0, 3},   {Step::SetMax, -2, 0, 0, 0},  // not below min
  };
  Control c;
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("step " + std::to_string(i++));
    if (s.op == Step::SetValue) c.setValue(s.arg);
    if (s.op == Step::SetMin) c.setMin(s.arg);
    if (s.op == Step::SetMax) c.setMax(s.arg);
    EXPECT_EQ(c.value, s.value);
    EXPECT_EQ(c.min, s.min);
    EXPECT_EQ(c.max, s.max);
  }
}

class ControlFocusTest : public ViewsFixture {
 protected:
  void SetUp() override {
    ViewsFixture::SetUp();
    root = new View(nullptr, vistel::Point{0, 0}, vistel::Point{640, 480});
    dispatcher = new EventDispatcher(root);
    // Handle receives only a message, so the controls need a current dispatcher to find the focus.
    setCurrentDispatcher(dispatcher);
    a = new ProbeControl(root, log, "a");
    b = new ProbeControl(root, log, "b");
  }
  void TearDown() override {
    // Cleared before the delete so that nothing can reach a dead dispatcher while the views are
    // destroyed. The controls are not deleted here; they go with root.
    setCurrentDispatcher(nullptr);
    delete dispatcher;
    root->destroy(DestroyDefault);
    ViewsFixture::TearDown();
  }

  std::vector<std::string> log;
  // These two hide the fixture's members of the same names, so the tests work on their own view
  // tree and dispatcher.
  View* root = nullptr;
  EventDispatcher* dispatcher = nullptr;
  ProbeControl* a = nullptr;
  ProbeControl* b = nullptr;
};

TEST_F(ControlFocusTest, FocusReturnsAlongTheChainOfTakes) {
  EXPECT_EQ(a->handle(MsgTakeFocus), MsgHandled);
  // Saving again here would make a its own predecessor, and its later drop could no longer lead
  // back to root.
  EXPECT_EQ(a->handle(MsgTakeFocus), MsgHandled);  // twice: saved once
  EXPECT_EQ(b->handle(MsgTakeFocus), MsgHandled);
  EXPECT_EQ(dispatcher->focus, b);
  EXPECT_EQ(b->handle(MsgDropFocus), MsgHandled);
  EXPECT_EQ(dispatcher->focus, a);
  EXPECT_EQ(a->handle(MsgDropFocus), MsgHandled);
  EXPECT_EQ(dispatcher->focus, root);  // back to the view that had it before the first take
  EXPECT_FALSE(a->focused);
  EXPECT_EQ(log, (std::vector<std::string>{"a gained", "a lost", "b gained", "b lost", "a gained",
                                           "a lost"}));
}

TEST_F(ControlFocusTest, ExclusiveFocusDropsItInSiblings) {
  a->exclusiveFocus = true;
  b->exclusiveFocus = true;
  a->handle(MsgTakeFocus);
  // As a drops first, the focus is back at root when b takes it, so b remembers root and not a.
  // Without exclusiveFocus, b's drop would return to a, as in the test above.
  b->handle(MsgTakeFocus);  // a gives the focus back first
  EXPECT_FALSE(a->focused);
  EXPECT_TRUE(b->focused);
  EXPECT_EQ(dispatcher->focus, b);
  b->handle(MsgDropFocus);
  EXPECT_EQ(dispatcher->focus, root);
}

TEST_F(ControlFocusTest, DisabledOrHiddenControlsRefuseTheFocus) {
  a->setEnabled(false, false);
  EXPECT_EQ(a->handle(MsgTakeFocus), MsgNotHandled);
  EXPECT_EQ(dispatcher->focus, root);

  b->handle(MsgTakeFocus);
  b->hidden = true;
  // The flag is set as a plain field, so the bounds have to be recomputed for it to take effect.
  b->computeBounds();
  EXPECT_EQ(b->handle(MsgHasFocus), MsgHandled);
  EXPECT_EQ(b->handle(MsgDropFocus), MsgHandled);  // giving it back still works
  EXPECT_EQ(dispatcher->focus, root);
  EXPECT_EQ(b->handle(MsgTakeFocus), MsgNotHandled);
  EXPECT_EQ(b->handle(MsgHasFocus), MsgNotHandled);
}

TEST_F(ControlFocusTest, DisablingAFocusedControlGivesTheFocusBackFirst) {
  a->handle(MsgTakeFocus);
  log.clear();
  // The focus must go before the control is disabled. Root is a plain view and logs nothing, so
  // only the loss appears.
  a->setEnabled(false, true);
  EXPECT_FALSE(a->enabled);
  EXPECT_FALSE(a->focused);
  EXPECT_EQ(dispatcher->focus, root);
  EXPECT_EQ(log, (std::vector<std::string>{"a lost"}));
  // A disabled control absorbs a press; with a group it starts a drag.
  EXPECT_EQ(a->handle(MsgMouseDown), MsgHandled);
  a->group = root;
  EXPECT_EQ(a->handle(MsgMouseDown), MsgDrag);
  a->setEnabled(true, true);
  EXPECT_EQ(a->handle(MsgMouseDown), MsgTrack);
}

TEST_F(ControlFocusTest, EnterPressesOnlyTheFocusedControl) {
  // MsgKey carries no key itself; the control reads it from the dispatcher.
  dispatcher->keyCode = KeyEnter;
  EXPECT_EQ(a->handle(MsgKey), MsgNotHandled);
  a->handle(MsgTakeFocus);
  const uint64_t before = pc::machine().clock().milliseconds();
  log.clear();
  EXPECT_EQ(a->handle(MsgKey), 4242);  // MsgPress answers what the click answers
  EXPECT_EQ(log, (std::vector<std::string>{"a click"}));
  // The pressed look is held for a while on the simulated clock, so the answer comes only after
  // that time has passed.
  EXPECT_GE(pc::machine().clock().milliseconds() - before, kPressShowMs);
  dispatcher->keyCode = 'x';
  EXPECT_EQ(a->handle(MsgKey), MsgNotHandled);
}

TEST_F(ControlFocusTest, RestoreValueGoesBackToTheSavedValue) {
  // With both bounds at 0 the value 1 would be clamped to 0, so the maximum has to be raised
  // first.
  a->setMax(1);
  a->setValue(1);
  a->handle(MsgSaveValue);
  a->setValue(0);
  a->handle(MsgRestoreValue);
  EXPECT_EQ(a->value, 1);
}

}  // namespace
}  // namespace rqm
