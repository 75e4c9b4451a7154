#pragma once

#include <cstdint>
#include <string>

namespace rqm {

// The window system's start and stop checks. Each message function gives the
// text to print (empty when all is well); the check functions measure, print
// on standard output and answer whether all is well.

// Below kMinimumFreeMemory the minimum is asked for instead.
std::string memoryShortfallMessage(int32_t asked, uint32_t freeBytes);
std::string dosVersionMessage(uint8_t major, uint8_t minor);
std::string lostMemoryMessage(uint32_t before, uint32_t after);
std::string heapMessage(bool consistent);

uint32_t freeHeapMemory();
bool checkFreeMemory(int32_t asked);
bool checkDosVersion();
// Compares the free memory now with the figure measured at start.
bool checkLostMemory(uint32_t startFree);
bool checkHeap();

}  // namespace rqm
