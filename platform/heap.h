#pragma once

#include <cstdint>

namespace pc {

// Far-heap accounting. Every allocation of the program's global operator new
// is counted, so the free memory the start-up checks ask for is the budget
// minus what is allocated now, and a lost block shows as a difference.
namespace heap {

inline constexpr uint64_t kDefaultBudget = 64ull * 1024 * 1024;

uint64_t budget();
void setBudget(uint64_t bytes);
uint64_t allocatedBytes();
// Free far-heap memory: the budget less the allocated bytes, never below 0.
uint32_t freeMemory();
// Allocations beyond the budget fail: the throwing operator new throws
// std::bad_alloc, `new (std::nothrow)` gives null. Code that must survive a
// large request uses the nothrow form.

// False when a block's guard words were overwritten or a block was freed twice.
bool isConsistent();

// The guard words of a live block: the one in front of the caller's bytes,
// where an underrun lands, and the one just past them, where an overrun does.
enum class Guard { Head, Tail };
// For tests of the check above: flips the bits of a live block's guard word
// as a stray write would, without touching memory outside the heap's own
// block; a second flip puts it back.
void flipGuard(void* block, Guard which);

// While one is alive on a thread, that thread's allocations belong to the
// emulated machine itself (frame buffers, host event queues), not to the
// program's far heap: they are neither counted nor limited by the budget, so
// they never show as memory the program lost.
class MachineAllocationScope {
 public:
  MachineAllocationScope();
  ~MachineAllocationScope();
  MachineAllocationScope(const MachineAllocationScope&) = delete;
  MachineAllocationScope& operator=(const MachineAllocationScope&) = delete;
};

}  // namespace heap
}  // namespace pc
