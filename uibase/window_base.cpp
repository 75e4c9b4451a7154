#include "uibase/window_base.h"

#include "graphics/driver_state.h"
#include "uibase/critical_error.h"

namespace rqm {

VectorSnapshot vectorSnapshot;

void startWindowBase() {
  vectorSnapshot = takeVectorSnapshot();
  criticalErrorHook.install();
}

void stopWindowBase() {
  if (vistel::driver.port.isOpen) vistel::closePort(vistel::driver.port);
  criticalErrorHook.remove();
  checkVectors(vectorSnapshot);
}

}  // namespace rqm
