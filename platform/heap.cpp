#include "platform/heap.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>

namespace pc::heap {
namespace {

constexpr uint32_t kLiveGuard = 0x4E55564Cu;   // a block in use
constexpr uint32_t kFreedGuard = 0x46524545u;  // a block given back
constexpr uint32_t kTailGuard = 0x54414C45u;   // just past the caller's bytes

// Sits right before the caller's bytes; the live blocks form a list so the
// consistency check can walk them.
struct alignas(16) BlockHeader {
  BlockHeader* prev;
  BlockHeader* next;
  void* raw;  // what malloc returned
  uint64_t size;
  uint64_t counted;    // 1 for far-heap blocks, 0 for the machine's own
  uint32_t alignment;  // as allocated: with size it gives the end of the malloc block
  uint32_t guard;      // last, next to the caller's bytes, where an underrun lands
};

// The heap's single instance. Constant-initialised, so that allocations
// during static start-up find it ready, and never reset: it counts every
// block of the process, whatever machine was running when it was made.
struct HeapLedger {
  std::mutex lock;
  BlockHeader* blocks = nullptr;  // the live blocks, newest first
  uint64_t allocated = 0;         // bytes of the counted (far-heap) blocks
  std::atomic<uint64_t> budget{kDefaultBudget};
  bool damaged = false;  // a bad guard or a second free was seen
};

constinit HeapLedger g_ledger;
thread_local int t_machineScopes = 0;

uint8_t* userBytes(BlockHeader* h) {
  return reinterpret_cast<uint8_t*>(h + 1);
}

}  // namespace
}  // namespace pc::heap

// AddressSanitizer's hooks, present only when the program runs under it.
extern "C" void __asan_poison_memory_region(void const volatile* addr, size_t size)
    __attribute__((weak));
extern "C" void __asan_unpoison_memory_region(void const volatile* addr, size_t size)
    __attribute__((weak));

namespace pc::heap {
namespace {

size_t mallocSize(size_t size, size_t alignment) {
  return sizeof(BlockHeader) + alignment + size + sizeof(kTailGuard);
}

// Under AddressSanitizer the bytes after the caller's block (the tail guard
// and the alignment slack) are poisoned: an overrun is then reported where it
// happens, instead of landing unseen inside the larger malloc block.
void poisonTail(BlockHeader* h, bool on) {
  uint8_t* tail = userBytes(h) + h->size;
  uint8_t* end = static_cast<uint8_t*>(h->raw) + mallocSize(h->size, h->alignment);
  const auto length = static_cast<size_t>(end - tail);
  if (on && __asan_poison_memory_region) __asan_poison_memory_region(tail, length);
  if (!on && __asan_unpoison_memory_region) __asan_unpoison_memory_region(tail, length);
}

uint32_t tailGuard(BlockHeader* h) {
  uint32_t v;
  poisonTail(h, false);
  std::memcpy(&v, userBytes(h) + h->size, sizeof v);
  poisonTail(h, true);
  return v;
}

void setTailGuard(BlockHeader* h, uint32_t v) {
  poisonTail(h, false);
  std::memcpy(userBytes(h) + h->size, &v, sizeof v);
  poisonTail(h, true);
}

void* allocate(size_t size, size_t alignment) {
  alignment = std::max(alignment, alignof(BlockHeader));
  if (size > std::numeric_limits<size_t>::max() / 2) return nullptr;
  if (alignment > std::numeric_limits<uint32_t>::max()) return nullptr;
  const size_t total = mallocSize(size, alignment);
  const bool counted = t_machineScopes == 0;
  std::lock_guard<std::mutex> lock(g_ledger.lock);
  if (counted && g_ledger.allocated + size > g_ledger.budget.load()) return nullptr;
  void* raw = std::malloc(total);
  if (!raw) return nullptr;
  auto base = reinterpret_cast<uintptr_t>(raw) + sizeof(BlockHeader);
  base = (base + alignment - 1) / alignment * alignment;
  auto* h = reinterpret_cast<BlockHeader*>(base) - 1;
  h->prev = nullptr;
  h->next = g_ledger.blocks;
  if (g_ledger.blocks) g_ledger.blocks->prev = h;
  g_ledger.blocks = h;
  h->raw = raw;
  h->size = size;
  h->counted = counted ? 1 : 0;
  h->alignment = static_cast<uint32_t>(alignment);
  h->guard = kLiveGuard;
  setTailGuard(h, kTailGuard);
  if (counted) g_ledger.allocated += size;
  return userBytes(h);
}

void release(void* p) {
  if (!p) return;
  auto* h = static_cast<BlockHeader*>(p) - 1;
  std::lock_guard<std::mutex> lock(g_ledger.lock);
  if (h->guard != kLiveGuard) {
    // Freed twice, or never ours, or overwritten: keep the heap usable by
    // leaving the block alone, and let the check report it.
    g_ledger.damaged = true;
    return;
  }
  if (tailGuard(h) != kTailGuard) g_ledger.damaged = true;
  if (h->prev)
    h->prev->next = h->next;
  else
    g_ledger.blocks = h->next;
  if (h->next) h->next->prev = h->prev;
  if (h->counted) g_ledger.allocated -= h->size;
  h->guard = kFreedGuard;
  poisonTail(h, false);
  std::free(h->raw);
}

void* allocateOrThrow(size_t size, size_t alignment) {
  void* p = allocate(size, alignment);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

uint64_t budget() {
  return g_ledger.budget.load();
}
void setBudget(uint64_t bytes) {
  g_ledger.budget.store(bytes);
}

uint64_t allocatedBytes() {
  std::lock_guard<std::mutex> lock(g_ledger.lock);
  return g_ledger.allocated;
}

uint32_t freeMemory() {
  const uint64_t used = allocatedBytes();
  const uint64_t limit = budget();
  const uint64_t free = limit > used ? limit - used : 0;
  return static_cast<uint32_t>(std::min<uint64_t>(free, std::numeric_limits<uint32_t>::max()));
}

MachineAllocationScope::MachineAllocationScope() {
  ++t_machineScopes;
}
MachineAllocationScope::~MachineAllocationScope() {
  --t_machineScopes;
}

bool isConsistent() {
  std::lock_guard<std::mutex> lock(g_ledger.lock);
  if (g_ledger.damaged) return false;
  for (BlockHeader* h = g_ledger.blocks; h; h = h->next) {
    if (h->guard != kLiveGuard || tailGuard(h) != kTailGuard) return false;
  }
  return true;
}

void flipGuard(void* block, Guard which) {
  constexpr uint32_t kFlippedBits = 0x55555555u;
  auto* h = static_cast<BlockHeader*>(block) - 1;
  std::lock_guard<std::mutex> lock(g_ledger.lock);
  if (which == Guard::Head) {
    h->guard ^= kFlippedBits;
  } else {
    setTailGuard(h, tailGuard(h) ^ kFlippedBits);
  }
}

}  // namespace pc::heap

// The program's global allocation functions, all counted by pc::heap.
using pc::heap::allocateOrThrow;

void* operator new(size_t size) {
  return allocateOrThrow(size, alignof(std::max_align_t));
}
void* operator new[](size_t size) {
  return allocateOrThrow(size, alignof(std::max_align_t));
}
void* operator new(size_t size, std::align_val_t a) {
  return allocateOrThrow(size, static_cast<size_t>(a));
}
void* operator new[](size_t size, std::align_val_t a) {
  return allocateOrThrow(size, static_cast<size_t>(a));
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return pc::heap::allocate(size, alignof(std::max_align_t));
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return pc::heap::allocate(size, alignof(std::max_align_t));
}
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return pc::heap::allocate(size, static_cast<size_t>(a));
}
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return pc::heap::allocate(size, static_cast<size_t>(a));
}

void operator delete(void* p) noexcept {
  pc::heap::release(p);
}
void operator delete[](void* p) noexcept {
  pc::heap::release(p);
}
void operator delete(void* p, size_t) noexcept {
  pc::heap::release(p);
}
void operator delete[](void* p, size_t) noexcept {
  pc::heap::release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  pc::heap::release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  pc::heap::release(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
  pc::heap::release(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
  pc::heap::release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  pc::heap::release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  pc::heap::release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  pc::heap::release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  pc::heap::release(p);
}
