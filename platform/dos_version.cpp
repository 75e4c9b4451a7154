#include "platform/dos_version.h"

#include <atomic>

namespace pc {
namespace {

// Packed major << 8 | minor, so that a read never sees half of a change.
std::atomic<uint16_t> g_version{0x0700};

}  // namespace

DosVersion dosVersion() {
  const uint16_t v = g_version.load();
  return DosVersion{static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v & 0xFF)};
}

void setDosVersion(DosVersion v) {
  g_version.store(static_cast<uint16_t>(v.major << 8 | v.minor));
}

}  // namespace pc
