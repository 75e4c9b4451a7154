#pragma once

#include "uibase/critical_error.h"
#include "uibase/keyboard_source.h"
#include "uibase/mouse_source_state.h"
#include "uibase/vector_snapshot.h"

namespace rqm {

// What the window-system base keeps as its single instance, `uiBase`: the
// keyboard source, the mouse source with its cursor, the critical-error
// layer and the vectors taken at start.
struct UiBaseState {
  KeyboardSourceState keyboard;
  MouseSourceState mouse;
  CriticalErrorState criticalError;
  VectorSnapshot vectorSnapshot;  // of vectors 00h..0Fh, by startWindowBase

  // As before the window system first started. Nothing is told to the
  // machine: its vectors still point where the sources left them.
  void reset() { *this = UiBaseState{}; }
};

inline constinit UiBaseState uiBase;

}  // namespace rqm
