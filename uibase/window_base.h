#pragma once

#include "graphics/graphics_port.h"
#include "uibase/vector_snapshot.h"

namespace rqm {

// vistel::driver.port (graphics/driver_state.h) is the window system's one handle on
// the display; UiRoot opens and closes it.

// Run by the entry point before its main work, once the machine is up: takes
// the vector snapshot and installs the critical-error hook.
void startWindowBase();
// Run after the main work: closes the port if it is still open (so the text
// mode comes back even without UiRoot's teardown), removes the hook and
// reports vectors 00h..0Fh that differ from the snapshot.
void stopWindowBase();

}  // namespace rqm
