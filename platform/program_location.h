#pragma once

#include <string>

namespace pc {

// The directory holding the running program's own file, without a trailing
// slash; empty when the system does not tell.
std::string programDirectory();

}  // namespace pc
