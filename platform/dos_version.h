#pragma once

#include <cstdint>

namespace pc {

struct DosVersion {
  uint8_t major = 7;
  uint8_t minor = 0;
};

DosVersion dosVersion();
void setDosVersion(DosVersion v);  // for tests

}  // namespace pc
