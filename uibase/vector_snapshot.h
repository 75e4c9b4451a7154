#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/far_pointer.h"
#include "uibase/constants.h"

namespace rqm {

// A copy of interrupt vectors 00h..0Fh, taken before the program's main work
// and compared after it: a program that leaves one of them changed has left
// the machine in a state that needs a restart.
struct VectorSnapshot {
  std::array<pc::FarPointer, kCheckedVectorCount> vectors{};
};

VectorSnapshot takeVectorSnapshot();
// One line per changed vector, then the advice line; empty when none changed.
std::string vectorChangeReport(const VectorSnapshot& saved);
// Prints the report on standard output; true when nothing changed.
bool checkVectors(const VectorSnapshot& saved);

}  // namespace rqm
