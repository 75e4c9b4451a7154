#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pc {

// A DOS path taken apart: whether it names drive C: (or no drive), whether it
// starts at the root, and its components ('/' and '\' both separate them).
struct DosPath {
  bool validDrive = true;
  bool absolute = false;
  std::vector<std::string> components;
};

DosPath splitDosPath(std::string_view path);

// The entry of hostDirectory whose name equals name without regard to case,
// the exact spelling first; empty when there is none.
std::string findEntryIgnoringCase(const std::string& hostDirectory, std::string_view name);

bool equalIgnoringCase(std::string_view a, std::string_view b);

}  // namespace pc
