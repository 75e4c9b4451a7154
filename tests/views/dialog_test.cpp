#include "views/dialog.h"
#include "platform/bios_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/color_scheme.h"
#include "views/control.h"
#include "views/drawing.h"
#include "views/window_system.h"
#include "views_fixture.h"

namespace rqm {
namespace {

// A control that ends its dialog with a command when clicked, as a dialog
// button does, and remembers how often it gained the focus.
class EndingControl : public Control {
 public:
  EndingControl(View* parent, vistel::Point origin, int32_t command)
      : Control(parent, origin, vistel::Point{70, 25}), command_(command) {}
  int32_t handle(int32_t message) override {
    if (message == MsgFocusGained) ++gains;
    const int32_t answer = Control::handle(message);
    return message == MsgClick ? command_ : answer;
  }
  int gains = 0;

 private:
  int32_t command_;
};

class DialogTest : public ViewsFixture {
 protected:
  void SetUp() override {
    ViewsFixture::SetUp();
    app = new testlib::CountingApplication(desktop, vistel::Point{0, 0}, desktop->size);
    dispatcher->setFocus(app);
    app->received = 0;
    dispatcher->idle = stopWhenQuiet();  // the dialog's loop inherits it
    dialog = new Dialog(vistel::Point{400, 202});
  }
  void TearDown() override {
    dialog->destroy(DestroyDefault);
    ViewsFixture::TearDown();
  }

  testlib::CountingApplication* app = nullptr;
  Dialog* dialog = nullptr;
};

TEST_F(DialogTest, IsPlacedCentredAThirdOfTheWayDownBelowTheMenuBar) {
  EXPECT_EQ(dialog->parent, root);
  EXPECT_EQ(dialog->owner, root);
  EXPECT_TRUE(dialog->hidden);
  EXPECT_EQ(dialog->bounds, vistel::makeRect(120, 92 + kMenuHeight, 520, 294 + kMenuHeight));
  EXPECT_EQ(dialog->interior->bounds,
            vistel::makeRect(127, 99 + kMenuHeight, 513, 287 + kMenuHeight));
  EXPECT_EQ(dialog->interior->background, windowSystem.colorScheme[SchemeDialogInterior]);
  // The interior is a plain view: never a control, never the focus.
  EXPECT_EQ(dialog->interior->handle(MsgIsControl), MsgNotHandled);
  EXPECT_EQ(dialog->interior->handle(MsgTakeFocus), MsgNotHandled);
}

TEST_F(DialogTest, EndsWithTheCommandOfTheClickedControl) {
  auto* ok = new EndingControl(dialog, vistel::Point{300, 152}, MsgOk);
  auto* cancel = new EndingControl(dialog, vistel::Point{30, 152}, MsgCancel);
  click(dialog->bounds.x1 + 40, dialog->bounds.y1 + 160);
  EXPECT_EQ(dialog->runModal(ok, false), MsgCancel);
  EXPECT_EQ(currentDispatcher(), dispatcher);
  EXPECT_EQ(dispatcher->focus, app);  // the interrupted loop's focus is untouched
  EXPECT_TRUE(dialog->hidden);
  EXPECT_TRUE(ok->exclusiveFocus);
  EXPECT_FALSE(cancel->focused);
  EXPECT_EQ(app->received, 0);
}

TEST_F(DialogTest, EnterOnTheFocusedControlAnswersItsCommand) {
  new EndingControl(dialog, vistel::Point{300, 152}, MsgOk);
  auto* cancel = new EndingControl(dialog, vistel::Point{30, 152}, MsgCancel);
  key(pc::kKeyEnter);
  EXPECT_EQ(dialog->runModal(cancel, false), MsgCancel);
}

TEST_F(DialogTest, EscEndsTheDialogOnlyWhenAllowed) {
  struct Case {
    bool allowEsc;
    int32_t expected;
  };
  for (Case c : {Case{false, MsgOk}, Case{true, MsgCancel}}) {
    SCOPED_TRACE(c.allowEsc ? "Esc allowed" : "Esc not allowed");
    key(pc::kKeyEscape);
    key(pc::kKeyEnter);  // reached only when Esc did nothing
    EXPECT_EQ(dialog->runModal(nullptr, c.allowEsc), c.expected);
    // Whatever Esc left behind is thrown away when the next loop starts.
  }
}

TEST_F(DialogTest, TabMovesTheFocusCyclically) {
  auto* first = new EndingControl(dialog, vistel::Point{10, 150}, MsgOk);
  auto* second = new EndingControl(dialog, vistel::Point{100, 150}, MsgOk);
  auto* refusing = new EndingControl(dialog, vistel::Point{200, 150}, MsgOk);
  refusing->setEnabled(false, false);
  auto* last = new EndingControl(dialog, vistel::Point{300, 150}, MsgNo);

  key(pc::kKeyShiftTab);  // from the first to the last control that accepts it
  key(pc::kKeyEnter);
  EXPECT_EQ(dialog->runModal(first, false), MsgNo);
  EXPECT_EQ(last->gains, 1);

  key(pc::kKeyTab);  // second -> last (refusing is skipped)
  key(pc::kKeyTab);  // last -> first, wrapping
  key(pc::kKeyTab);  // first -> second
  key(pc::kKeyEnter);
  dialog->runModal(second, false);
  EXPECT_EQ(first->gains, 2);  // once in each run
  EXPECT_EQ(second->gains, 2);
  EXPECT_EQ(last->gains, 2);
}

TEST_F(DialogTest, TabWithASingleControlFocusesItAgain) {
  auto* only = new EndingControl(dialog, vistel::Point{10, 150}, MsgOk);
  key(pc::kKeyTab);
  key(pc::kKeyEnter);
  EXPECT_EQ(dialog->runModal(only, false), MsgOk);
  EXPECT_EQ(only->gains, 2);
}

TEST_F(DialogTest, KeysNoControlWantsAreSwallowed) {
  new EndingControl(dialog, vistel::Point{10, 150}, MsgOk);
  key(kKeyWordX);
  dialog->runModal(nullptr, false);
  EXPECT_EQ(dialog->result, 0);  // not ended: the loop ran out of input
  EXPECT_EQ(app->received, 0);
}

TEST_F(DialogTest, PressOutsideSoundsTheRisingBeep) {
  new EndingControl(dialog, vistel::Point{10, 150}, MsgOk);
  pc::machine().speaker().clearLog();
  click(10, 400);  // on the application below
  key(pc::kKeyEnter);
  EXPECT_EQ(dialog->runModal(nullptr, true), MsgOk);
  std::vector<uint32_t> tones;
  for (const pc::SpeakerEvent& e : pc::machine().speaker().log()) {
    if (e.hz != 0) {
      tones.push_back(e.hz);
      EXPECT_EQ(e.durationMs, kOutsideBeepStepMs) << e.hz << " Hz";
    }
  }
  EXPECT_EQ(tones, (std::vector<uint32_t>{500, 1000, 2000, 4000}));
  EXPECT_FALSE(pc::machine().speaker().isOn());
  EXPECT_EQ(app->received, 0);
}

TEST_F(DialogTest, FrameIsSevenPixelsOfBevelsAndBand) {
  dialog->runModal(nullptr, false);  // shown and hidden again: paint it by hand
  show(dialog, true);
  const int y = dialog->bounds.y1 + 100;
  const int x = dialog->bounds.x1;
  const uint8_t band = static_cast<uint8_t>(windowSystem.colorScheme[SchemeDialogInterior]);
  // Left edge: two raised edges in white, the band, two sunken edges in black.
  const std::vector<uint8_t> expected = {15, 15, band, band, band, 0, 0, band};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(pixel(x + static_cast<int>(i), y), expected[i]) << "column " << i;
  }
  const int right = dialog->bounds.x2 - 1;
  const std::vector<uint8_t> expectedRight = {0, 0, band, band, band, 15, 15, band};
  for (size_t i = 0; i < expectedRight.size(); ++i) {
    EXPECT_EQ(pixel(right - static_cast<int>(i), y), expectedRight[i]) << "column " << i;
  }
}

}  // namespace
}  // namespace rqm
