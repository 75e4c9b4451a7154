/*
 * Checks what a UiRoot sets up when it starts and what it leaves behind when it is destroyed. Each
 * test builds its own root, looks at the shared state in windowSystem, vistel::driver and
 * currentDispatcher(), and then calls destroy. Standard output is captured before the root is
 * built, because a refused start and the memory check at the stop both report there.
 */
#include "widgets/ui_root.h"
#include "graphics/driver_state.h"
#include "graphics/video_device.h"
#include "testlib/screen_fixture.h"
#include "uibase/ui_base_state.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/font.h"
#include "graphics/graphics_port.h"
#include "platform/dos_version.h"
#include "platform/heap.h"
#include "platform/machine.h"
#include "platform/screen_memory.h"
#include "views/color_scheme.h"
#include "views/dispatcher.h"
#include "views/drawing.h"
#include "views/window_system.h"
#include "widgets/widgets_state.h"

namespace rqm {
namespace {

// UiRoot made and destroyed by the tests themselves, on the machine of the
// fixture chain; the window system as before its start afterwards.
class UiRootTest : public testlib::DriverFixture {
 protected:
  // Clears the state of the upper layers before the base fixture takes its own part down. The heap
  // budget is put back here too, so a limit set by a test cannot outlast it.
  void TearDown() override {
    pc::heap::setBudget(pc::heap::kDefaultBudget);
    widgets.reset();
    windowSystem.reset();
    uiBase.reset();
    testlib::DriverFixture::TearDown();
  }
};

TEST_F(UiRootTest, BuildsDesktopBelowTheMenuBarAndTheFirstDispatcher) {
  testing::internal::CaptureStdout();
  // Made with new because destroy(DestroyDefault) also frees the object; the test that places the
  // root in its own block passes 0 instead.
  auto* ui = new UiRoot(vistel::kDeviceVga640x480, 250000, nullptr);
  ASSERT_TRUE(ui->isStarted());
  EXPECT_TRUE(vistel::driver.port.isOpen);
  EXPECT_EQ(vistel::driver.defaultFont, vistel::sysVga14Font());
  // The desktop must begin exactly where the bar ends, so both expected rectangles below use this
  // one value.
  const int16_t h = static_cast<int16_t>(vistel::driver.defaultFont->height() +
                                         2 * vistel::driver.defaultFont->leading() + 3);
  EXPECT_EQ(ui->bounds, vistel::makeRect(0, 0, 640, 480));
  ASSERT_NE(windowSystem.desktop, nullptr);
  ASSERT_NE(windowSystem.menuBar, nullptr);
  EXPECT_EQ(windowSystem.uiRoot, ui);
  EXPECT_EQ(windowSystem.menuBar->bounds, vistel::makeRect(0, 0, 640, h));
  EXPECT_EQ(windowSystem.desktop->bounds, vistel::makeRect(0, h, 640, 480));
  EXPECT_EQ(windowSystem.desktop->owner, ui);
  EXPECT_EQ(ui->firstChild, windowSystem.desktop);  // the menu bar is painted over it
  EventDispatcher* d = currentDispatcher();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->root, ui);
  EXPECT_EQ(d->focus, ui);
  EXPECT_EQ(d->keyFirst, windowSystem.menuBar);
  EXPECT_EQ(d->menuView, windowSystem.menuBar);
  ui->destroy(DestroyDefault);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "");  // nothing lost, heap intact
  EXPECT_FALSE(vistel::driver.port.isOpen);
  EXPECT_EQ(currentDispatcher(), nullptr);
  EXPECT_EQ(windowSystem.uiRoot, nullptr);
}

TEST_F(UiRootTest, FailedStartHoldsNothingAndStillChecksMemory) {
  struct Case {
    const char* what;
    uint64_t freeBytes;
    pc::DosVersion dos;
    std::string message;
  };
  // The first case lacks 250000 - 200000 = 50000 bytes, the figure in its message. The second has
  // memory to spare, so the DOS version alone refuses the start.
  const Case cases[] = {
      {"memory", 200000, {7, 0}, "Memoria insufficiente: servono almeno altri 50000 byte.\n"},
      {"DOS 3.0", 1000000, {3, 0}, "E' richiesto un DOS versione 3.1 o successiva.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pc::setDosVersion(c.dos);
    void* block = ::operator new(sizeof(UiRoot));  // counted before the budget is set
    testing::internal::CaptureStdout();
    // Counted from what is already allocated, so the root finds freeBytes left however much the
    // fixture holds.
    pc::heap::setBudget(pc::heap::allocatedBytes() + c.freeBytes);
    auto* ui = new (block) UiRoot(vistel::kDeviceVga640x480, 250000, nullptr);
    EXPECT_FALSE(ui->isStarted());
    EXPECT_EQ(windowSystem.uiRoot, nullptr);
    EXPECT_FALSE(vistel::driver.port.isOpen);
    // The block stays allocated after this and is released below. The exact match on the output
    // also shows that the teardown adds no memory report of its own.
    ui->destroy(0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
    ::operator delete(block);
    // Lifted before the next round, whose own allocations must not run into this case's limit.
    pc::heap::setBudget(pc::heap::kDefaultBudget);
  }
}

TEST_F(UiRootTest, LostMemoryIsReportedAtStop) {
  testing::internal::CaptureStdout();
  auto* ui = new UiRoot(vistel::kDeviceVga640x480, 250000, nullptr);
  new View(windowSystem.desktop, vistel::Point{}, vistel::Point{});  // freed with the desktop
  auto* lost = new View();                                           // never freed before the check
  ui->destroy(DestroyDefault);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Problema nella deallocazione della memoria:\nprima: "), std::string::npos)
      << out;
  delete lost;
}

TEST_F(UiRootTest, ScreenBackgroundIsTheGreyCheckerboard) {
  testing::internal::CaptureStdout();
  auto* ui = new UiRoot(vistel::kDeviceVga640x480, 250000, nullptr);
  redraw(ui);
  const pc::ScreenMemory& screen = pc::machine().video().screen();
  // Neighbouring pixels give both parities: 10 + 100 = 110 is even and takes the pattern colour,
  // 11 + 100 = 111 is odd and takes the plain one.
  for (vistel::Point p : {vistel::Point{10, 100}, vistel::Point{11, 100}, vistel::Point{600, 401},
                          vistel::Point{601, 401}}) {
    const bool even = (p.x + p.y) % 2 == 0;
    EXPECT_EQ(screen.at(p.x, p.y),
              windowSystem.colorScheme[even ? SchemeScreenPattern : SchemeScreen])
        << "pixel " << p.x << "," << p.y;
  }
  // The menu bar is painted over it.
  EXPECT_EQ(screen.at(5, 5), windowSystem.colorScheme[SchemeMenuBackground]);
  ui->destroy(DestroyDefault);
  testing::internal::GetCapturedStdout();
}

}  // namespace
}  // namespace rqm
