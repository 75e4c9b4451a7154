#include "uibase/window_base.h"

#include "uibase/critical_error.h"

VectorSnapshot vectorSnapshot;

void startWindowBase() {
  vectorSnapshot = takeVectorSnapshot();
  criticalErrorHook.install();
}

void stopWindowBase() {
  if (vistel::graphicsPort.isOpen) vistel::closePort(vistel::graphicsPort);
  criticalErrorHook.remove();
  checkVectors(vectorSnapshot);
}
