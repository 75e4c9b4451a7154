#include "views/dispatcher.h"
#include "platform/bios_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "views/control.h"
#include "views_fixture.h"

namespace rqm {
namespace {

using Log = std::vector<std::string>;

std::string name(int32_t message) {
  switch (message) {
    case MsgKey:
      return "key";
    case MsgMouseDown:
      return "down";
    case MsgOutsideModal:
      return "outside-modal";
    case MsgHeldInside:
      return "inside";
    case MsgHeldOutside:
      return "outside";
    case MsgDrop:
      return "drop";
    case MsgClick:
      return "click";
    case MsgFocusGained:
      return "gained";
    case MsgFocusLost:
      return "lost";
    default:
      return std::to_string(message);
  }
}

// A held press is routed again on every loop turn; one line stands for a run.
void note(Log& log, const std::string& line) {
  if (log.empty() || log.back() != line) log.push_back(line);
}

// A plain view that logs what reaches it and answers a fixed value.
class Probe : public View {
 public:
  Probe(Log& log, std::string tag, View* parent, vistel::Rect r, int32_t answer = MsgNotHandled)
      : View(parent, vistel::Point{r.x1, r.y1}, vistel::Point{r.width(), r.height()}),
        log_(log),
        tag_(std::move(tag)),
        answer_(answer) {}
  int32_t handle(int32_t message) override {
    note(log_, tag_ + " " + name(message));
    return answer_;
  }

 private:
  Log& log_;
  std::string tag_;
  int32_t answer_;
};

// A control that answers a command to a click, as a button does.
class CommandControl : public Control {
 public:
  static constexpr int32_t kCommand = 700;
  CommandControl(Log& log, View* parent, vistel::Rect r)
      : Control(parent, vistel::Point{r.x1, r.y1}, vistel::Point{r.width(), r.height()}),
        log_(log) {}
  int32_t handle(int32_t message) override {
    if (message != MsgFocusGained && message != MsgFocusLost) {
      note(log_, "button " + name(message));
    }
    const int32_t answer = Control::handle(message);
    return message == MsgClick ? kCommand : answer;
  }

 private:
  Log& log_;
};

class DispatcherTest : public ViewsFixture {
 protected:
  Log log;
};

TEST_F(DispatcherTest, PressOnPlainViewIsAbsorbedByTheTopmost) {
  auto* below = new Probe(log, "below", desktop, vistel::makeRect(0, 0, 200, 200));
  new View(below, vistel::Point{10, 10}, vistel::Point{50, 50});  // plain: answers 0 to a press
  click(30, 50);  // inside the plain view (the desktop starts at y = 20)
  runUntilQuiet();
  EXPECT_EQ(log, Log{});
  log.clear();
  click(150, 150);  // on the probe, which passes it to the desktop
  runUntilQuiet();
  EXPECT_EQ(log, Log{"below down"});
}

TEST_F(DispatcherTest, ReleaseOutsideGivesNoCommandAndComingBackInGivesOne) {
  auto* owner = new Probe(log, "owner", desktop, vistel::makeRect(0, 0, 300, 300));
  new CommandControl(log, owner, vistel::makeRect(10, 10, 60, 40));  // screen (10, 30)-(60, 60)

  moveTo(20, 40);
  press();
  moveTo(200, 200);  // out
  release();
  runUntilQuiet();
  EXPECT_EQ(log, (Log{"button down", "button inside", "button outside", "button drop"}));

  log.clear();
  moveTo(20, 40);
  press();
  moveTo(200, 200);
  moveTo(30, 45);  // back in: tracking again
  release();
  runUntilQuiet();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "owner " + std::to_string(CommandControl::kCommand));
  EXPECT_NE(std::find(log.begin(), log.end(), "button click"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "button drop"), log.end());
  EXPECT_EQ(dispatcher->mouseState, MouseIdle);
}

TEST_F(DispatcherTest, KeysTravelUpTheOwnerChainFromTheFocus) {
  auto* top = new Probe(log, "top", desktop, vistel::makeRect(0, 0, 100, 100));
  auto* middle = new Probe(log, "middle", top, vistel::makeRect(0, 0, 50, 50));
  auto* focus = new Probe(log, "focus", middle, vistel::makeRect(0, 0, 10, 10));
  top->owner = nullptr;  // the chain ends here and the key is dropped
  dispatcher->setFocus(focus);
  log.clear();
  key(kKeyWordX);
  runUntilQuiet();
  EXPECT_EQ(log, (Log{"focus key", "middle key", "top key"}));
  EXPECT_EQ(dispatcher->keyCode, 'x');
}

TEST_F(DispatcherTest, KeysGoToTheMenuFirstAndOnToTheFocus) {
  auto* menu = new Probe(log, "menu", menuBar, vistel::makeRect(0, 0, 100, 20));
  auto* focus = new Probe(log, "focus", desktop, vistel::makeRect(0, 0, 10, 10));
  focus->owner = nullptr;
  dispatcher->keyFirst = menu;
  dispatcher->menuView = menu;
  dispatcher->setFocus(focus);  // the menu's owner follows the focus
  EXPECT_EQ(menu->owner, focus);
  log.clear();
  key(kKeyWordX);
  runUntilQuiet();
  EXPECT_EQ(log, (Log{"menu key", "focus key"}));

  // With the focus inside the menu system the key starts at the focus.
  auto* item = new Probe(log, "item", menu, vistel::makeRect(0, 0, 10, 10));
  dispatcher->setFocus(item);
  EXPECT_EQ(menu->owner, focus);  // unchanged: the item is owned by the menu
  log.clear();
  key(kKeyWordX);
  runUntilQuiet();
  EXPECT_EQ(log, (Log{"item key", "menu key", "focus key"}));
}

TEST_F(DispatcherTest, ModalViewRefusesPressesOutsideIt) {
  auto* app = new Probe(log, "app", desktop, vistel::makeRect(0, 0, 640, 460));
  auto* modal = new Probe(log, "modal", root, vistel::makeRect(100, 100, 300, 300), MsgHandled);
  auto* inside = new Probe(log, "inside", modal, vistel::makeRect(10, 10, 50, 50), MsgHandled);
  dispatcher->modal = modal;
  for (vistel::Point p :
       {vistel::Point{400, 400}, vistel::Point{5, 5}}) {  // on the application, on the menu bar
    click(p.x, p.y);
    runUntilQuiet();
    EXPECT_EQ(log, (Log{"modal outside-modal"})) << "press at " << p.x << "," << p.y;
    log.clear();
  }
  click(120, 120);
  runUntilQuiet();
  EXPECT_EQ(log, (Log{"inside down"}));
  static_cast<void>(app);
  static_cast<void>(inside);
}

TEST_F(DispatcherTest, EventsBeforeTheLoopStartsAreDiscarded) {
  new Probe(log, "target", desktop, vistel::makeRect(0, 0, 640, 460));
  pc::headlessBackend()->injectKey(kKeyWordX);
  pc::machine().service();  // the key is in the queue before the loop runs
  ASSERT_EQ(queue->eventCount(), 1);
  auto* focus = new Probe(log, "focus", desktop, vistel::makeRect(0, 0, 1, 1));
  dispatcher->setFocus(focus);
  log.clear();
  runUntilQuiet();
  EXPECT_EQ(log, Log{});
}

TEST_F(DispatcherTest, DeliverReturnsWhatFellOffTheChain) {
  auto* top = new Probe(log, "top", nullptr, vistel::makeRect(0, 0, 1, 1));
  auto* relay = new Probe(log, "relay", top, vistel::makeRect(0, 0, 1, 1), 55);
  EXPECT_EQ(dispatcher->deliver(44, relay), 55);  // relay turns 44 into 55; top passes it
  EXPECT_EQ(log, (Log{"relay 44", "top 55"}));
  top->destroy(DestroyDefault);
}

}  // namespace
}  // namespace rqm
