#pragma once

#include <cstdint>
#include <vector>

#include "support/page_name.h"

namespace nuvra {

// How a page of the trail was left.
enum TrailKind : int16_t {
  TrailGo = 1,
  TrailGosub = 2,
  TrailReturn = 3,
};

struct TrailEntry {
  PageName name;  // the page that was left
  int16_t kind = TrailGo;
};

// The reader's last steps through the book, for "goBack": a ring that keeps
// the newest capacity entries, each new one overwriting the oldest when full.
class Trail {
 public:
  static constexpr uint16_t kReaderCapacity = 100;

  explicit Trail(uint16_t capacity);

  void clear();
  void add(const PageName& name, int16_t kind);
  void add(const TrailEntry& entry);
  // 1 with the newest entry removed and copied out; 0 when empty.
  int16_t popNewest(TrailEntry& entry);

  uint16_t capacity;
  uint16_t count = 0;
  std::vector<TrailEntry> items;
  uint16_t oldest = 0;
  uint16_t nextSlot = 0;
};

}  // namespace nuvra
