/*
 * Keeps the DOS version as one 16-bit word in the platform state, major byte high: 7.0 is 0x0700.
 */
#include "platform/dos_version.h"

#include "platform/platform_state.h"

namespace pc {

DosVersion dosVersion() {
  const uint16_t v = platformState().dosVersion.load();
  return DosVersion{static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v & 0xFF)};
}

void setDosVersion(DosVersion v) {
  platformState().dosVersion.store(static_cast<uint16_t>(v.major << 8 | v.minor));
}

}  // namespace pc
