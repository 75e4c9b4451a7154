#pragma once

#include <cstdint>

namespace rqm {

// The drive chooser: a small dialog listing the drives. Returns the drive
// chosen (0 for A), or preselect when it is cancelled; a preselect that is
// not a drive of the list stands for the current drive.
int16_t chooseDrive(int16_t preselect);

}  // namespace rqm
