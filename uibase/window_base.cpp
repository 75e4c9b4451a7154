#include "uibase/window_base.h"

#include "uibase/critical_error.h"

VectorSnapshot vectorSnapshot;

void startWindowBase() {
  vectorSnapshot = takeVectorSnapshot();
  criticalErrorHook.install();
}

void stopWindowBase() {
  if (graphicsPort.isOpen) closePort(graphicsPort);
  criticalErrorHook.remove();
  checkVectors(vectorSnapshot);
}
