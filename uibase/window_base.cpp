/*
 * Brackets the program's main work: the start saves the interrupt vectors before hooking, so the
 * stop must unhook before it compares them.
 */
#include "uibase/window_base.h"

#include "graphics/driver_state.h"
#include "uibase/critical_error.h"
#include "uibase/ui_base_state.h"

namespace rqm {

void startWindowBase() {
  uiBase.vectorSnapshot = takeVectorSnapshot();
  uiBase.criticalError.hook.install();
}

void stopWindowBase() {
  if (vistel::driver.port.isOpen) vistel::closePort(vistel::driver.port);
  uiBase.criticalError.hook.remove();
  checkVectors(uiBase.vectorSnapshot);
}

}  // namespace rqm
