/*
 * A ring buffer: add writes at nextSlot and moves it on, popNewest moves it back and reads there,
 * both wrapping at capacity.
 */
#include "script/trail.h"

namespace nuvra {

Trail::Trail(uint16_t trailCapacity) : capacity(trailCapacity), items(trailCapacity) {}

void Trail::clear() {
  count = 0;
  oldest = 0;
  nextSlot = 0;
}

void Trail::add(const PageName& name, int16_t kind) {
  add(TrailEntry{name, kind});
}

void Trail::add(const TrailEntry& entry) {
  // The modulo below would divide by zero.
  if (capacity == 0) return;
  items[nextSlot] = entry;
  nextSlot = static_cast<uint16_t>((nextSlot + 1) % capacity);
  ++count;
  // With capacity 3, the fourth add overwrites slot 0, oldest moves to 1 and count returns to 3.
  if (count > capacity) {
    oldest = static_cast<uint16_t>((oldest + 1) % capacity);
    count = capacity;
  }
}

int16_t Trail::popNewest(TrailEntry& entry) {
  if (count == 0) return 0;
  nextSlot =
      nextSlot == 0 ? static_cast<uint16_t>(capacity - 1) : static_cast<uint16_t>(nextSlot - 1);
  entry = items[nextSlot];
  --count;
  return 1;
}

}  // namespace nuvra
