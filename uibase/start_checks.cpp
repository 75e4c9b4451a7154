/*
 * Checks free memory, DOS version, lost memory and heap state for the window system. Each check
 * measures a value, lets a message function judge it and hands the text to print, where an empty
 * text means success. The message functions take plain values, so they work without measuring
 * anything.
 */
#include "uibase/start_checks.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/dos_version.h"
#include "platform/heap.h"
#include "platform/translation.h"
#include "uibase/constants.h"
#include "uibase/texts.h"

namespace rqm {
namespace {

template <typename... Args>
std::string format(const char* fmt, Args... args) {
  // snprintf cuts a longer text to 159 characters plus the terminator, so a long translation is
  // shortened instead of overrunning the buffer.
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, fmt, args...);
  return buffer;
}

bool print(const std::string& message) {
  if (message.empty()) return true;
  pc::writeStdout(message);
  return false;
}

}  // namespace

std::string memoryShortfallMessage(int32_t asked, uint32_t freeBytes) {
  const int32_t need = asked > kMinimumFreeMemory ? asked : kMinimumFreeMemory;
  if (freeBytes >= static_cast<uint32_t>(need)) return {};
  // Reached only when freeBytes is below need, so the result is positive: 500000 needed with
  // 420000 free gives 80000.
  const long missing = static_cast<long>(need) - static_cast<long>(freeBytes);
  return format(pc::translate(texts::kMemoryShortfall), missing);
}

std::string dosVersionMessage(uint8_t major, uint8_t minor) {
  // The minor number matters only when the major numbers are equal: against a minimum of 3.2,
  // version 4.0 passes and 3.1 fails.
  if (major > kMinimumDosMajor || (major == kMinimumDosMajor && minor >= kMinimumDosMinor)) {
    return {};
  }
  return format(pc::translate(texts::kDosTooOld), int{kMinimumDosMajor}, int{kMinimumDosMinor});
}

std::string lostMemoryMessage(uint32_t before, uint32_t after) {
  if (before == after) return {};
  const uint32_t lost = before - after;
  return format(pc::translate(texts::kMemoryLost), static_cast<unsigned long>(before),
                static_cast<unsigned long>(after), static_cast<unsigned long>(lost));
}

std::string heapMessage(bool consistent) {
  if (consistent) return {};
  return pc::translate(texts::kHeapDamaged);
}

uint32_t freeHeapMemory() {
  return pc::heap::freeMemory();
}

bool checkFreeMemory(int32_t asked) {
  return print(memoryShortfallMessage(asked, freeHeapMemory()));
}

bool checkDosVersion() {
  const pc::DosVersion v = pc::dosVersion();
  return print(dosVersionMessage(v.major, v.minor));
}

bool checkLostMemory(uint32_t startFree) {
  return print(lostMemoryMessage(startFree, freeHeapMemory()));
}

bool checkHeap() {
  return print(heapMessage(pc::heap::isConsistent()));
}

}  // namespace rqm
