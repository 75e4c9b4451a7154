/*
 * Checks that a ClipSaver cuts the current clip down to an area for the length of a scope and puts
 * the old clip back at its end. The clip is shared driver state, so the tests set an outer clip,
 * hold a saver in an inner block, and read the clip with getClip inside and after that block.
 */
#include "graphics/clip_saver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "graphics/driver_state.h"
#include "graphics/primitives.h"
#include "testlib/screen_fixture.h"

namespace vistel {
namespace {

using ClipSaverTest = testlib::ScreenFixture;

TEST_F(ClipSaverTest, NarrowsTheClipToTheAreaAndPutsItBack) {
  struct Case {
    const char* what;
    Rect area;
    Rect inside;
    bool visible;
  };
  const Rect outer = makeRect(100, 100, 300, 200);
  const Case cases[] = {
      {"overlapping", makeRect(50, 150, 200, 400), makeRect(100, 150, 200, 200), true},
      {"within", makeRect(120, 120, 130, 130), makeRect(120, 120, 130, 130), true},
      {"disjoint", makeRect(400, 0, 500, 50), Rect{}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setClip(outer);
    {
      const ClipSaver clip(c.area);
      Rect now;
      getClip(now);
      EXPECT_EQ(now, c.inside);
      EXPECT_EQ(clip.visible(), c.visible);
      // The fill asks for the whole screen, so the pixels of colour 15 show the clip itself: 100
      // by 50, or 5000 pixels, in the overlapping case.
      fillRect(driver.draw.screenRect);
    }
    Rect after;
    getClip(after);
    EXPECT_EQ(after, outer);
    const auto pixels = snapshot();
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 15), c.inside.width() * c.inside.height())
        << "drawing fills the narrowed clip and nothing else";
    EXPECT_EQ(valuesIn(c.inside), c.visible ? std::set<int>{15} : std::set<int>{});
    clear();
  }
}

TEST_F(ClipSaverTest, PutsBackAClipChangedMeanwhile) {
  const Rect outer = makeRect(10, 20, 30, 40);
  setClip(outer);
  {
    const ClipSaver clip;
    EXPECT_TRUE(clip.visible());
    // The clip is widened after the saver was built, so the destructor has to restore the rect it
    // stored.
    resetClip();
  }
  Rect after;
  getClip(after);
  EXPECT_EQ(after, outer);
}

}  // namespace
}  // namespace vistel
