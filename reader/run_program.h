#pragma once

#include "graphics/machine_state.h"

class Reader;

// The machine as it was before the reader touched it (vectors, video mode and
// palette): captured by the entry point, put back while another program runs.
inline MachineState startMachineState{};

// Carries out "run": hands the machine to the program named in the Reader's
// runArgs, waits for it, then rebuilds the reader's screen and page and sends
// the after-message. Options (-v keep the graphics screen, -r no repaint,
// -u keep the page loaded) and the after-message (":text") come first.
void runProgram(Reader& reader);
