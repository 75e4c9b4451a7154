#pragma once

namespace pc {

// Ctrl+C in the terminal (SIGINT) and SIGTERM, for a program that must put
// things away before it ends: the first one only raises a flag that the
// program looks at; the signal then ends the program as it normally does,
// so a second one ends it at once.
void catchStopSignals();
bool stopRequested();
// The signals end the program at once again, and the flag is lowered.
void releaseStopSignals();

}  // namespace pc
