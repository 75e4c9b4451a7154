/*
 * Feeds DOS results through reportDosResult() and checks which of them reach
 * uiBase.criticalError.driveError. The hook replaces the critical error vector while installed and
 * puts the earlier one back when removed. Recording depends on the hook, but the caller gets its
 * own error back either way.
 */
#include "uibase/critical_error.h"
#include "uibase/ui_base_state.h"

#include "machine_fixture.h"
#include "platform/vector_table.h"

namespace rqm {
namespace {

using CriticalErrorTest = MachineFixture;

TEST_F(CriticalErrorTest, HardwareErrorsAreRecordedOnlyWithTheHookInstalled) {
  struct Case {
    pc::DosError error;
    bool critical;
  };
  // Device failures are recorded; errors in the request itself, such as a missing file or an
  // invalid drive, are not.
  const Case cases[] = {
      {pc::DosError::DriveNotReady, true}, {pc::DosError::ReadFault, true},
      {pc::DosError::WriteFault, true},    {pc::DosError::General, true},
      {pc::DosError::FileNotFound, false}, {pc::DosError::PathNotFound, false},
      {pc::DosError::InvalidDrive, false}, {pc::DosError::None, false},
  };
  const pc::FarPointer before = pc::machine().vectors().get(pc::kVectorCriticalError);
  uiBase.criticalError.hook.install();
  EXPECT_NE(pc::machine().vectors().get(pc::kVectorCriticalError), before);
  for (const Case& c : cases) {
    // Cleared for each case, or an error left by the one before could pass for a new record.
    uiBase.criticalError.driveError = pc::DosError::None;
    EXPECT_EQ(reportDosResult(c.error), c.error) << "the call still fails with its own error";
    EXPECT_EQ(uiBase.criticalError.driveError, c.critical ? c.error : pc::DosError::None)
        << static_cast<int>(c.error);
  }
  uiBase.criticalError.hook.remove();
  EXPECT_EQ(pc::machine().vectors().get(pc::kVectorCriticalError), before);
  uiBase.criticalError.driveError = pc::DosError::None;
  reportDosResult(pc::DosError::DriveNotReady);
  EXPECT_EQ(uiBase.criticalError.driveError, pc::DosError::None) << "no hook, nothing recorded";
}

}  // namespace
}  // namespace rqm
