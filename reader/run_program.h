#pragma once

#include "graphics/machine_state.h"

namespace nuvra {

class Reader;

// Carries out "run": hands the machine to the program named in the Reader's
// runArgs, waits for it, then rebuilds the reader's screen and page and sends
// the after-message. Options (-v keep the graphics screen, -r no repaint,
// -u keep the page loaded) and the after-message (":text") come first. Before
// the first run of each program of a book the person is asked; a program
// refused is reported as one that could not be started.
void runProgram(Reader& reader);

}  // namespace nuvra
