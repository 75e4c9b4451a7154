#pragma once

#include <cstdint>

#include "platform/dos_files.h"
#include "platform/far_pointer.h"

namespace rqm {

// The DOS critical-error layer. With the hook installed on vector 24h, a
// hardware error of a file or drive operation is recorded in
// uiBase.criticalError.driveError and the operation simply fails: the user is
// never asked to retry.
class CriticalErrorHook {
 public:
  void install();
  void remove();
  bool installed() const { return installed_; }

 private:
  pc::FarPointer previous_;
  pc::FarPointer own_;
  bool installed_ = false;
};

// The layer's part of the window-system base (uiBase.criticalError).
struct CriticalErrorState {
  CriticalErrorHook hook;
  pc::DosError driveError = pc::DosError::None;  // until an error is recorded
  // What the raised interrupt reports, as DOS hands it over in registers.
  pc::DosError raisedError = pc::DosError::None;
};

// Drive not ready, read and write faults and general failures; not the
// ordinary errors of a missing file, directory or drive.
bool isCriticalError(pc::DosError e);
// Passes a DOS call's result through the critical-error vector as DOS does:
// a critical error raises interrupt 24h. Returns e.
pc::DosError reportDosResult(pc::DosError e);

}  // namespace rqm
