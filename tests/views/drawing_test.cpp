#include "views/drawing.h"
#include "graphics/driver_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/palette.h"
#include "views/color_scheme.h"
#include "views/window_system.h"
#include "views_fixture.h"

namespace rqm {
namespace {

using Log = std::vector<std::string>;

// Logs each draw with its name; paints its background like any view.
class Painted : public View {
 public:
  Painted(Log& log, std::string tag, View* parent, vistel::Rect r, int16_t colour = NoBackground)
      : View(parent, vistel::Point{r.x1, r.y1}, vistel::Point{r.width(), r.height()}),
        log_(log),
        tag_(std::move(tag)) {
    setBackground(colour);
  }
  void draw() override {
    log_.push_back(tag_);
    vistel::Rect clip;
    vistel::getClip(clip);
    clips.push_back(clip);
    hideCounts.push_back(cursorHideCount());
    View::draw();
  }
  std::vector<vistel::Rect> clips;
  std::vector<int16_t> hideCounts;

 private:
  Log& log_;
  std::string tag_;
};

class DrawingTest : public ViewsFixture {
 protected:
  // A page with an opaque panel holding a transparent view, a transparent
  // view beside it, and a popup over both appended to the root.
  void SetUp() override {
    ViewsFixture::SetUp();
    root->destroy(DestroyDefault);
    paintedRoot = new Painted(log, "root", nullptr, vistel::makeRect(0, 0, 640, 480), 1);
    root = paintedRoot;
    windowSystem.uiRoot = root;
    dispatcher->root = root;
    page = new Painted(log, "page", root, vistel::makeRect(0, 0, 640, 480));
    panel = new Painted(log, "panel", page, vistel::makeRect(100, 100, 300, 300), 2);
    glass = new Painted(log, "glass", page, vistel::makeRect(150, 150, 200, 200));
    side = new Painted(log, "side", page, vistel::makeRect(400, 100, 500, 200));
    popup = new Painted(log, "popup", root, vistel::makeRect(180, 180, 420, 260), 3);
    bar = new Painted(log, "bar", root, vistel::makeRect(0, 0, 640, 20), 15);
  }

  Log log;
  Painted* paintedRoot = nullptr;
  Painted* page = nullptr;
  Painted* panel = nullptr;
  Painted* glass = nullptr;
  Painted* side = nullptr;
  Painted* popup = nullptr;
  Painted* bar = nullptr;
};

TEST_F(DrawingTest, RepaintStartsFromAnOpaqueViewBehindTheArea) {
  struct Case {
    const char* what;
    std::function<void()> repaint;
    Log painted;
  };
  const std::vector<Case> cases = {
      // The earlier sibling covers the area: start there, then what lies over it.
      {"inside the panel",
       [&] { redrawArea(glass, vistel::makeRect(160, 160, 170, 170)); },
       {"panel", "glass"}},
      // Not covered by the panel: up to the first opaque ancestor, the root.
      {"beyond the panel",
       [&] { redrawArea(glass, vistel::makeRect(150, 150, 200, 320)); },
       {"root", "page", "panel", "glass", "popup"}},
      // An opaque view starts at itself; the popup over it follows.
      {"opaque view", [&] { redraw(panel); }, {"panel", "glass", "popup"}},
      {"empty area", [&] { redrawArea(panel, vistel::Rect{}); }, {}},
      {"off screen", [&] { redrawArea(panel, vistel::makeRect(700, 500, 800, 600)); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    c.repaint();
    EXPECT_EQ(log, c.painted);
  }
}

TEST_F(DrawingTest, ViewWithoutOpaqueAncestorRepaintsFromTheRoot) {
  root->setBackground(NoBackground);
  redraw(side);
  EXPECT_EQ(log, (Log{"root", "page", "side", "popup"}));
}

TEST_F(DrawingTest, HidingRepaintsWhatWasBeneathAndAbove) {
  hide(panel, true);
  // Beneath the panel's rectangle: root, page and the glass (now over
  // nothing opaque); above it the popup. The hidden panel is not painted.
  EXPECT_EQ(log, (Log{"root", "page", "glass", "popup"}));
  EXPECT_EQ(paintedRoot->clips.back(), vistel::makeRect(100, 100, 300, 300));
  log.clear();
  redraw(panel);  // hidden: its visible rectangle is empty
  EXPECT_EQ(log, Log{});
  log.clear();
  redrawArea(panel, vistel::makeRect(110, 110, 120, 120));
  EXPECT_EQ(log, (Log{"root", "page"}));

  log.clear();
  hide(panel, true);  // already hidden: nothing at all
  show(side, true);   // already shown: nothing at all
  EXPECT_EQ(log, Log{});
  show(panel, true);
  EXPECT_EQ(log, (Log{"panel", "glass", "popup"}));
}

TEST_F(DrawingTest, HidingThePopupRepaintsOnlyViewsInItsRectangle) {
  hide(popup, true);
  // The bar, outside (180,180)-(420,260), is untouched.
  EXPECT_EQ(log, (Log{"root", "page", "panel", "glass", "side"}));
  for (const vistel::Rect& clip : panel->clips) {
    EXPECT_EQ(clip, vistel::makeRect(180, 180, 300, 260));
  }
}

TEST_F(DrawingTest, BackgroundIsPaintedWithinTheArea) {
  redrawArea(panel, vistel::makeRect(120, 130, 124, 132));
  EXPECT_EQ(pixel(120, 130), 2);
  EXPECT_EQ(pixel(123, 131), 2);
  EXPECT_EQ(pixel(124, 131), 0);  // right and bottom edges excluded
  EXPECT_EQ(pixel(123, 132), 0);
  EXPECT_EQ(pixel(119, 130), 0);
}

TEST_F(DrawingTest, CursorIsHiddenAroundEachDrawAndTheClipSurvivesIt) {
  showCursor();
  setMousePos(vistel::Point{120, 120});  // the cursor lies over the panel
  ASSERT_EQ(cursorHideCount(), 0);
  auto* inner = new Painted(log, "inner", panel, vistel::makeRect(50, 50, 100, 100));
  vistel::Rect clip = vistel::makeRect(100, 100, 180, 180);
  vistel::setClip(clip);
  drawTree(panel);
  EXPECT_EQ(panel->hideCounts, (std::vector<int16_t>{-1}));
  EXPECT_EQ(inner->hideCounts, (std::vector<int16_t>{-1}));
  // The cursor was drawn again between the panel and its child; the child
  // is still clipped to the area.
  EXPECT_EQ(inner->clips, (std::vector<vistel::Rect>{vistel::makeRect(150, 150, 180, 180)}));
  EXPECT_EQ(cursorHideCount(), 0);
  vistel::Rect after;
  vistel::getClip(after);
  EXPECT_EQ(after, clip);
}

TEST_F(DrawingTest, ColorSchemeRefillsFromTheNamedColoursOfTheMoment) {
  EXPECT_EQ(windowSystem.colorScheme[SchemeDialogInterior], 7);  // light gray before any palette
  EXPECT_EQ(windowSystem.colorScheme[SchemeWindowTitleBar], 10);
  const int16_t savedGray = vistel::driver.colors.lightGray;
  const int16_t savedYellow = vistel::driver.colors.yellow;
  vistel::driver.colors.lightGray = 3;
  vistel::driver.colors.yellow = 6;
  fillColorScheme();
  EXPECT_EQ(windowSystem.colorScheme[SchemeDialogInterior], 3);
  EXPECT_EQ(windowSystem.colorScheme[SchemeScrollButtonFace], 3);
  EXPECT_EQ(windowSystem.colorScheme[SchemeEditorFocus], 6);
  EXPECT_EQ(windowSystem.colorScheme[SchemeWindowTitleBar], 10);
  vistel::driver.colors.lightGray = savedGray;
  vistel::driver.colors.yellow = savedYellow;
  fillColorScheme();
  EXPECT_EQ(windowSystem.colorScheme[SchemeDialogInterior], 7);
}

}  // namespace
}  // namespace rqm
