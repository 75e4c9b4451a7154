/*
 * Runs the window base from start to stop and checks that stopping closes an open graphics port,
 * returns to the earlier video mode, removes the critical error hook and reports vectors changed
 * in between.
 */
#include "uibase/window_base.h"
#include "graphics/driver_state.h"

#include "graphics/video_device.h"
#include "machine_fixture.h"
#include "platform/vector_table.h"
#include "uibase/critical_error.h"
#include "uibase/ui_base_state.h"

namespace rqm {
namespace {

using WindowBaseTest = MachineFixture;

TEST_F(WindowBaseTest, StopClosesTheOpenPortAndReportsChangedVectors) {
  const uint8_t textMode = pc::machine().video().currentMode();
  startWindowBase();
  EXPECT_TRUE(uiBase.criticalError.hook.installed());
  ASSERT_EQ(vistel::openPort(vistel::driver.port, vistel::kDeviceVga640x480), 0);
  // Must come after startWindowBase: a change made before it would not differ from the vectors
  // noted at the start.
  pc::machine().vectors().set(0x08, pc::FarPointer{0x1234, 0x5678});

  testing::internal::CaptureStdout();
  stopWindowBase();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(vistel::driver.port.isOpen);
  EXPECT_EQ(pc::machine().video().currentMode(), textMode);
  EXPECT_FALSE(uiBase.criticalError.hook.installed());
  // The vector's old value is not fixed by the test, so the text is matched only on either side of
  // it.
  EXPECT_EQ(out.rfind(" 0000:0020  ", 0), 0u) << out;
  EXPECT_NE(out.find(" -> 5678:1234\r\nTavola vettori irq alterata."), std::string::npos) << out;
}

TEST_F(WindowBaseTest, CleanRunPrintsNothing) {
  startWindowBase();
  testing::internal::CaptureStdout();
  stopWindowBase();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
}  // namespace rqm
