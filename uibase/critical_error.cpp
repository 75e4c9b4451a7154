/*
 * Records hardware errors by way of the critical-error vector. reportDosResult leaves the error in
 * raisedError and invokes the vector; while the hook is installed, the handler there copies it to
 * driveError, which nothing here clears.
 */
#include "uibase/critical_error.h"

#include "platform/machine.h"
#include "uibase/ui_base_state.h"

namespace rqm {

namespace {

void criticalErrorHandler() {
  CriticalErrorState& state = uiBase.criticalError;
  state.driveError = state.raisedError;
}

}  // namespace

void CriticalErrorHook::install() {
  // A second install would save own_ as previous_ and lose the handler that remove has to put
  // back.
  if (installed_) return;
  pc::VectorTable& vectors = pc::machine().vectors();
  previous_ = vectors.get(pc::kVectorCriticalError);
  own_ = vectors.registerHandler(criticalErrorHandler);
  vectors.set(pc::kVectorCriticalError, own_);
  installed_ = true;
}

void CriticalErrorHook::remove() {
  if (!installed_) return;
  pc::VectorTable& vectors = pc::machine().vectors();
  // The old handler goes back first, so the vector does not refer to own_ once that is
  // unregistered.
  vectors.set(pc::kVectorCriticalError, previous_);
  vectors.unregisterHandler(own_);
  installed_ = false;
}

bool isCriticalError(pc::DosError e) {
  switch (e) {
    case pc::DosError::DriveNotReady:
    case pc::DosError::WriteFault:
    case pc::DosError::ReadFault:
    case pc::DosError::General:
      return true;
    default:
      return false;
  }
}

pc::DosError reportDosResult(pc::DosError e) {
  if (!isCriticalError(e)) return e;
  // Must be set before the invoke, since the handler takes no argument and reads it from here.
  uiBase.criticalError.raisedError = e;
  pc::machine().vectors().invoke(pc::kVectorCriticalError);
  uiBase.criticalError.raisedError = pc::DosError::None;
  return e;
}

}  // namespace rqm
