#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/driver_state.h"
#include "graphics/palette.h"
#include "platform/bios_keys.h"
#include "platform/frame_converter.h"
#include "platform/video_bios.h"
#include "reader/bar_button.h"
#include "reader/command_interpreter.h"
#include "reader_fixture.h"
#include "views/drawing.h"

namespace nuvra {
namespace {

using testlib::ReaderFixture;
using testlib::TestBook;

// What the window shows while the reader waits: the frames the headless
// back end presents, sampled as each one is presented, on the graphics
// screen.
class PresentedFramesTest : public ReaderFixture {
 protected:
  void SetUp() override {
    ReaderFixture::SetUp();
    pc::machine().video().setMode(pc::kModeVga640x480);
    vistel::setDefaultPalette();
  }
  void TearDown() override {
    pc::headlessBackend()->onPresent = nullptr;
    ReaderFixture::TearDown();
  }

  // The colour a presented frame has at p, as 0xRRGGBB.
  static uint32_t presented(vistel::Point p) {
    const pc::Rgb c = pc::headlessBackend()->frame()[p.y * pc::ScreenMemory::kWidth + p.x];
    return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
  }
  static uint32_t colourOf(uint8_t pixel) { return pc::pixelColour(pc::machine().video(), pixel); }
  // Opens the book and shows the whole screen, as the reader's run does.
  void openShown(const TestBook& book) {
    open(book);
    rqm::redraw(root);
    pc::machine().presentIfChanged();
  }
  static vistel::Point centre(const vistel::Rect& r) {
    return vistel::Point{static_cast<int16_t>((r.x1 + r.x2) / 2),
                         static_cast<int16_t>((r.y1 + r.y2) / 2)};
  }
};

// The key's button looks pressed for 200 ms before its command runs; the
// window must show that look before the page changes.
TEST_F(PresentedFramesTest, AButtonPressedByItsKeyShowsPressedBeforeItsCommandRuns) {
  openShown(TestBook().plainPage("intro").plainPage("cap1"));
  const BarButton& next = *reader->layout.barButtons[BarGoNext];
  // The top edge inside the outline: white while raised, black while sunken.
  const vistel::Point topEdge{static_cast<int16_t>(next.bounds.x1 + 10),
                              static_cast<int16_t>(next.bounds.y1 + 1)};
  ASSERT_EQ(presented(topEdge), colourOf(vistel::driver.colors.white))
      << "the button is drawn raised at first";
  std::vector<std::string> pressedOn;  // the page shown under each pressed frame
  pc::headlessBackend()->onPresent = [&] {
    if (presented(topEdge) == colourOf(vistel::driver.colors.black)) pressedOn.push_back(page());
  };
  at += 100;
  pc::headlessBackend()->injectKey(pc::kKeyRight, 0, at);
  runUntilQuiet();
  EXPECT_EQ(page(), "cap1");
  EXPECT_EQ(pressedOn, std::vector<std::string>{"intro"})
      << "one frame shows the button pressed, before the next page";
}

// A script that moves an object between "delay"s is seen step by step.
TEST_F(PresentedFramesTest, EachDelayShowsTheStepsDrawnBeforeIt) {
  openShown(TestBook().plainPage(
      "intro", "", ":anima\nmove box +100\ndelay 100\nmove box +100\ndelay 100\nhide box",
      "-R\"box @20,20 D40,30 AE\r\n"));
  const vistel::Point start = centre(findObject(*reader, "box")->bounds);
  const vistel::Point steps[] = {vistel::Point{static_cast<int16_t>(start.x + 100), start.y},
                                 vistel::Point{static_cast<int16_t>(start.x + 200), start.y}};
  const uint32_t box = presented(start);
  const uint32_t empty = presented(steps[0]);
  ASSERT_NE(box, empty) << "the box must stand out from the page";
  ASSERT_EQ(presented(steps[1]), empty);
  // Which of the two steps each presented frame shows the box at.
  std::vector<std::string> frames;
  pc::headlessBackend()->onPresent = [&] {
    std::string seen;
    for (const vistel::Point& p : steps)
      seen += presented(p) == box ? 'B' : '.';
    frames.push_back(seen);
  };
  send("anima");
  EXPECT_EQ(frames, (std::vector<std::string>{"B.", ".B"}))
      << "one frame a delay, each with the box where the script had moved it";
}

}  // namespace
}  // namespace nuvra
