/*
 * Drives push buttons and radio groups with simulated mouse and keyboard input, then checks the
 * commands sent, the button values and the pixels on the screen. Input steps are set up first and
 * take effect while the dispatcher runs, so the results are read after that run. Commands reach
 * the app view, which lists them in received with a matching entry in ticks. Drawing tests give
 * the caption a colour of its own, so that its ink can be told from face and bevel.
 */
#include "widgets/button.h"
#include "graphics/driver_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graphics/font.h"
#include "graphics/palette.h"
#include "graphics/text.h"
#include "views/color_scheme.h"
#include "views/drawing.h"
#include "widgets/push_button.h"
#include "widgets/radio_group.h"
#include "widgets_fixture.h"

namespace rqm {
namespace {

// The radio test numbers its commands kOn + i, so its second button uses 102, the same number as
// kOff. No offCommand is set there.
constexpr int32_t kOn = 101;
constexpr int32_t kOff = 102;

class ButtonTest : public WidgetsFixture {
 protected:
  // The button becomes a child of the app. Tests that create several at one place destroy each
  // before making the next.
  PushButton* makeButton(int x, int y, const char* caption = "Vai") {
    auto* b = new PushButton(app, vistel::Point{static_cast<int16_t>(x), static_cast<int16_t>(y)},
                             vistel::Point{60, 24}, vistel::driver.colors.lightGray, caption, kOn);
    b->offCommand = kOff;
    return b;
  }
  // Uses absolute bounds, as the mouse does: a button at (100, 100)-(160, 124) gives (130, 112).
  static vistel::Point centre(const View* v) {
    return vistel::Point{static_cast<int16_t>((v->bounds.x1 + v->bounds.x2) / 2),
                         static_cast<int16_t>((v->bounds.y1 + v->bounds.y2) / 2)};
  }
  void clickOn(const View* v) { click(centre(v).x, centre(v).y); }

  // The smallest rectangle holding every pixel of colour c inside r (empty when none).
  vistel::Rect inkBox(const vistel::Rect& r, int c) const {
    vistel::Rect box{};
    bool any = false;
    for (int y = r.y1; y < r.y2; ++y) {
      for (int x = r.x1; x < r.x2; ++x) {
        if (pixel(x, y) != c) continue;
        // The first pixel found starts the box. Taking the minimum against the initial zeros would
        // stretch it to (0, 0).
        if (!any) box = vistel::makeRect(x, y, x + 1, y + 1);
        // The right and bottom edges are exclusive, hence the + 1: a single pixel at (5, 7) gives
        // (5, 7)-(6, 8).
        box = vistel::makeRect(std::min<int>(box.x1, x), std::min<int>(box.y1, y),
                               std::max<int>(box.x2, x + 1), std::max<int>(box.y2, y + 1));
        any = true;
      }
    }
    return box;
  }
};

TEST_F(ButtonTest, TwoClicksAnswerByKind) {
  struct Case {
    const char* kind;
    void (*setUp)(Button&);
    std::vector<int32_t> answers;
    int16_t finalValue;
  };
  // A plain button sends its command on each click and keeps value 0. With a maximum of 1 the
  // value goes 0, 1, 0 and the two commands alternate. A radio button that is already on stays on,
  // and its second click sends nothing.
  const Case cases[] = {
      {"plain", [](Button&) {}, {kOn, kOn}, 0},
      {"two-state", [](Button& b) { b.setMax(1); }, {kOn, kOff}, 0},
      {"radio", [](Button& b) { b.makeRadio(); }, {kOn}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    PushButton* b = makeButton(100, 100);
    c.setUp(*b);
    // Only what the clicks send should count, not anything received during the setup or from the
    // previous kind.
    app->received.clear();
    clickOn(b);
    clickOn(b);
    runUntilQuiet();
    EXPECT_EQ(app->received, c.answers);
    EXPECT_EQ(b->value, c.finalValue);
    EXPECT_FALSE(b->pressed) << "the pressed look is released after the click";
    // The next kind is placed on the same spot, so the old button must not remain there to take
    // its clicks.
    b->destroy(DestroyDefault);
  }
}

TEST_F(ButtonTest, RadioGroupFollowsThePressAndComesBackWhenDraggedOff) {
  // An ordinary view is enough to tie radio buttons together, since they act on their siblings. It
  // is 40 high from y = 50, so the later moves to y = 300 leave both button and group.
  View* group = new View(app, vistel::Point{50, 50}, vistel::Point{300, 40});
  std::vector<PushButton*> radios;
  for (int i = 0; i < 3; ++i) {
    auto* b = new PushButton(group, vistel::Point{static_cast<int16_t>(i * 80), 0},
                             vistel::Point{60, 24}, vistel::driver.colors.lightGray, "R", kOn + i);
    b->makeRadio();
    radios.push_back(b);
  }
  // One button has to be on beforehand, otherwise there would be nothing to come back.
  radios[0]->setValue(1);
  auto values = [&] {
    std::vector<int16_t> v;
    for (PushButton* b : radios)
      v.push_back(b->value);
    return v;
  };
  // Every change of the group while the input runs.
  std::vector<std::vector<int16_t>> seen{values()};
  // Records a state only when it differs from the last one, so the number of idle calls does not
  // matter. It replaces the idle handler and does nothing itself to end the run, so it must pass
  // each call on to stopWhenQuiet.
  auto watch = [&](int16_t state) {
    if (values() != seen.back()) seen.push_back(values());
    stopWhenQuiet()(state);
  };

  // Pressed, dragged off and released outside: the first one comes back.
  moveTo(centre(radios[1]).x, centre(radios[1]).y);
  press();
  moveTo(centre(radios[1]).x, 300);
  release();
  currentDispatcher()->idle = watch;
  currentDispatcher()->run();
  // The press clears the group at once without yet turning the pressed button on; dragging off
  // restores the first button. The release outside therefore changes nothing further and sends no
  // command.
  EXPECT_EQ(seen, (std::vector<std::vector<int16_t>>{{1, 0, 0}, {0, 0, 0}, {1, 0, 0}}));
  EXPECT_TRUE(app->received.empty());

  // Pressed, dragged off and back on, released on it: only it stays on.
  seen = {values()};
  moveTo(centre(radios[1]).x, centre(radios[1]).y);
  press();
  moveTo(centre(radios[1]).x, 300);
  moveTo(centre(radios[1]).x, centre(radios[1]).y);
  release();
  currentDispatcher()->run();
  // Coming back onto the button clears the group a second time, and only the release turns the
  // middle one on.
  EXPECT_EQ(seen, (std::vector<std::vector<int16_t>>{
                      {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}}));
  EXPECT_EQ(app->received, (std::vector<int32_t>{kOn + 1}));
}

TEST_F(ButtonTest, HeldRepeatButtonAnswersAtOnceAfterTheDelayAndThenEveryInterval) {
  constexpr int32_t kRepeat = 150;
  PushButton* b = makeButton(100, 100);
  b->repeatCommand = kRepeat;
  // The interval comes first and the delay before the first repeat second, both in ticks: answers
  // are expected at 0, 6, 8, 10 and so on after the press.
  b->setRepeat(2, 6);
  moveTo(centre(b).x, centre(b).y);
  press();
  later(1500);  // about 27 ticks held
  release();
  runUntilQuiet();
  std::vector<uint32_t> repeats;
  for (size_t i = 0; i < app->received.size(); ++i) {
    // received and ticks run in parallel, so the same index gives the time of a command.
    if (app->received[i] == kRepeat) repeats.push_back(app->ticks[i]);
  }
  // Holding for 27 ticks allows about 12 answers (0, then 6 to 26 in steps of 2), so 5 leaves a
  // wide margin. The assertion also protects the indexing below.
  ASSERT_GE(repeats.size(), 5u);
  EXPECT_EQ(repeats[1] - repeats[0], 6u) << "the first repeat waits repeatDelay";
  for (size_t i = 2; i < repeats.size(); ++i)
    EXPECT_EQ(repeats[i] - repeats[i - 1], 2u);
  EXPECT_EQ(app->received.back(), kOn) << "the release is still a click";
}

TEST_F(ButtonTest, PushButtonShowsThePressInItsBevelAndCaption) {
  PushButton* b = makeButton(100, 100, "W");
  // A two-state button stays on after the click, so the pressed look is still there to be measured
  // once the input has ended.
  b->setMax(1);
  b->captionColor = vistel::driver.colors.red;
  const vistel::Rect r = b->bounds;
  // Two pixels come off each side, one for the outline and one for the bevel, leaving the area
  // where only face and caption are drawn.
  const vistel::Rect face = vistel::makeRect(r.x1 + 2, r.y1 + 2, r.x2 - 2, r.y2 - 2);
  redraw(b);
  EXPECT_EQ(pixel(r.x1, r.y1), schemeColor(SchemePushButtonOutline));
  EXPECT_EQ(pixel(r.x1 + 1, r.y1 + 1), vistel::driver.colors.white) << "raised: light top-left";
  EXPECT_EQ(pixel(r.x2 - 2, r.y2 - 2), vistel::driver.colors.black) << "raised: dark bottom-right";
  EXPECT_EQ(pixel(face.x1, face.y1), vistel::driver.colors.lightGray);
  const vistel::Rect up = inkBox(face, vistel::driver.colors.red);
  ASSERT_FALSE(up.isEmpty());

  clickOn(b);  // switched on: drawn pressed
  runUntilQuiet();
  ASSERT_EQ(b->value, 1);
  EXPECT_TRUE(b->drawnPressed);
  EXPECT_EQ(pixel(r.x1 + 1, r.y1 + 1), vistel::driver.colors.black) << "sunken: dark top-left";
  EXPECT_EQ(pixel(r.x2 - 2, r.y2 - 2), vistel::driver.colors.white);
  const vistel::Rect down = inkBox(face, vistel::driver.colors.red);
  // The caption keeps its shape when pressed and moves one pixel right and down along with the
  // swapped bevel colours.
  EXPECT_EQ(down, vistel::makeRect(up.x1 + 1, up.y1 + 1, up.x2 + 1, up.y2 + 1));
}

TEST_F(ButtonTest, DisabledCaptionIsGreyAndFocusDrawsARectangleAroundIt) {
  PushButton* b = makeButton(100, 100, "W");
  b->captionColor = vistel::driver.colors.red;
  const vistel::Rect face =
      vistel::makeRect(b->bounds.x1 + 2, b->bounds.y1 + 2, b->bounds.x2 - 2, b->bounds.y2 - 2);
  redraw(b);
  // The count of caption pixels while enabled is the measure for the greyed caption further down.
  int solid = 0;
  for (int y = face.y1; y < face.y2; ++y)
    for (int x = face.x1; x < face.x2; ++x)
      solid += pixel(x, y) == vistel::driver.colors.red;

  // With true as second argument the button repaints itself; there is no redraw before the pixels
  // are read.
  b->setEnabled(false, true);
  int grey = 0;
  for (int y = face.y1; y < face.y2; ++y) {
    for (int x = face.x1; x < face.x2; ++x) {
      if (pixel(x, y) != vistel::driver.colors.red) continue;
      ++grey;
      // Greyed ink survives only where x + y is odd, a checkerboard: (101, 102) may be red, (101,
      // 103) may not.
      EXPECT_EQ((x + y) % 2, 1) << "ink outside the grey pattern at " << x << "," << y;
    }
  }
  EXPECT_GT(grey, 0);
  // Fewer pixels than before proves that the pattern removed some, and the check above that the
  // caption did not vanish altogether.
  EXPECT_LT(grey, solid);

  b->setEnabled(true, true);
  ASSERT_EQ(b->handle(MsgTakeFocus), MsgHandled);
  redraw(b);
  // The caption's text bounds, grown by 3 and 2, the bottom raised by 2.
  const vistel::Font* f = b->font;
  const int w = vistel::textWidth("W");
  // The caption is centred in the face. With a face 56 wide and a text 8 wide, it starts 24 pixels
  // in, and the focus rectangle reaches from 21 to 35, the right edge excluded.
  const int x = face.x1 + (face.width() - w) / 2;
  const int top = face.y1 + (face.height() - f->height()) / 2;
  const vistel::Rect expected = vistel::makeRect(x - 3, top - 2, x + w + 3, top + f->height());
  // The focus rectangle is drawn in the caption's colour and encloses the caption, so the box
  // around all red pixels is the rectangle itself.
  EXPECT_EQ(inkBox(face, vistel::driver.colors.red), expected);
  EXPECT_EQ(pixel(expected.x1, expected.y1), vistel::driver.colors.red);
  EXPECT_EQ(pixel(expected.x2 - 1, expected.y2 - 1), vistel::driver.colors.red);
}

TEST_F(ButtonTest, FrameStylesAndOpacity) {
  // A colour that is neither the outline's nor the bevel's, so that a corner left unpainted by the
  // button can be recognised.
  app->setBackground(vistel::driver.colors.blue);
  redraw(app);
  struct Case {
    int16_t style;
    bool corner;  // the corner pixel is the outline's
    bool side;    // the pixel next to it is
    int16_t opaque;
  };
  // The rounded style leaves its corners unpainted, so it alone must not be opaque: a repaint has
  // to begin with what is behind it.
  const Case cases[] = {{FrameNone, false, false, 1},
                        {FrameOutline, true, true, 1},
                        {FrameRoundedOutline, false, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    PushButton* b = makeButton(200, 200);
    b->setFrameStyle(c.style);
    EXPECT_EQ(b->opaque, c.opaque);
    // Redraws from the app and not just the button, which puts the blue beneath the rounded
    // corners first.
    redraw(app);
    const vistel::Rect r = b->bounds;
    const int outline = schemeColor(SchemePushButtonOutline);
    if (c.style == FrameNone) {
      EXPECT_EQ(pixel(r.x1, r.y1), vistel::driver.colors.white) << "the bevel starts at the edge";
    } else {
      EXPECT_EQ(pixel(r.x1, r.y1) == outline, c.corner);
      EXPECT_EQ(pixel(r.x2 - 1, r.y2 - 1) == outline, c.corner);
      EXPECT_EQ(pixel(r.x1 + 1, r.y1) == outline, c.side);
      // The pixel just above the bottom-left corner, so the side is tested on a vertical edge as
      // well as the top one.
      EXPECT_EQ(pixel(r.x1, r.y2 - 2) == outline, c.side);
    }
    if (c.style == FrameRoundedOutline) {
      EXPECT_EQ(pixel(r.x1, r.y1), vistel::driver.colors.blue)
          << "the corner shows what is beneath";
    }
    b->destroy(DestroyDefault);
  }
}

TEST_F(ButtonTest, StateMessages) {
  PushButton* b = makeButton(100, 100);
  b->setMax(1);
  // MsgIsOn is a question whose answer is the return code: MsgHandled for on, MsgNotHandled for
  // off.
  EXPECT_EQ(b->handle(MsgIsOn), MsgNotHandled);
  EXPECT_EQ(b->handle(MsgSetOn), MsgHandled);
  EXPECT_TRUE(b->isOn());
  EXPECT_EQ(b->handle(MsgIsOn), MsgHandled);
  EXPECT_TRUE(b->drawnPressed) << "switching on repaints";
  EXPECT_EQ(b->handle(MsgSetOff), MsgHandled);
  EXPECT_FALSE(b->isOn());
  // Switching off repaints as well, since the drawn state changes without a redraw from the test.
  EXPECT_FALSE(b->drawnPressed);
}

TEST_F(ButtonTest, EnterOnAFocusedButtonIsAClick) {
  PushButton* b = makeButton(100, 100);
  // The button must hold the focus before the key arrives, because the key is not aimed at it by
  // position.
  ASSERT_EQ(b->handle(MsgTakeFocus), MsgHandled);
  key(pc::kKeyEnter);
  runUntilQuiet();
  EXPECT_EQ(app->received, (std::vector<int32_t>{kOn}));
}

TEST_F(ButtonTest, RadioGroupAnswersItsCodeForItsButtons) {
  constexpr int32_t kGroupCode = 120;
  auto* group = new RadioGroup(app, vistel::Point{50, 50}, vistel::Point{300, 40}, kGroupCode);
  std::vector<PushButton*> radios;
  for (int i = 0; i < 3; ++i) {
    // These buttons are given no command of their own, so the code that reaches the app has to
    // come from the group.
    auto* b = new PushButton(group, vistel::Point{static_cast<int16_t>(i * 80), 0},
                             vistel::Point{60, 24});
    b->makeRadio();
    radios.push_back(b);
  }
  // -1 stands for no button on, both at the start and after setAll(false).
  EXPECT_EQ(group->onIndex(), -1);
  // Turns the button on and repaints it without telling the app: received later holds just the one
  // code from the click.
  group->press(2);
  EXPECT_EQ(group->onIndex(), 2);
  EXPECT_TRUE(radios[2]->drawnPressed);
  clickOn(radios[0]);
  runUntilQuiet();
  EXPECT_EQ(app->received, (std::vector<int32_t>{kGroupCode}))
      << "the button's MsgGetCode becomes the group's code";
  EXPECT_EQ(group->onIndex(), 0);
  EXPECT_FALSE(radios[2]->isOn());
  // setAll bypasses the rule of one button at a time, so several can be on together afterwards.
  group->setAll(true);
  EXPECT_TRUE(radios[1]->isOn() && radios[2]->isOn());
  group->setAll(false);
  EXPECT_EQ(group->onIndex(), -1);
}

}  // namespace
}  // namespace rqm
