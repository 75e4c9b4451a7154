#pragma once

#include <cstdint>
#include <vector>

#include "platform/dos_files.h"
#include "platform/stream.h"
#include "support/page_name.h"

namespace nuvra {

// The pages that called a "gosub" and wait for its "return", bottom first.
class GosubStack {
 public:
  static constexpr uint16_t kReaderCapacity = 50;
  // The count line is read with at most this many characters, a name line
  // with at most a name and its LF.
  static constexpr int kCountLineSize = 16;
  static constexpr int kNameLineSize = PageName::kSize + 1;

  explicit GosubStack(uint16_t capacity);

  // 1, or 0 when full (nothing is stored).
  int16_t push(const PageName& name);
  // 1 with the top entry removed and copied out; 0 when empty.
  int16_t pop(PageName& name);
  bool isEmpty() const { return count == 0; }
  bool isFull() const { return count >= capacity; }
  void clear() { count = 0; }
  const PageName& top() const { return names[count - 1]; }

  // The count and then each name from the bottom up, one per line, as a DOS
  // text file (CR LF). 1 unless a write fails.
  int16_t write(pc::DosFile& file) const;
  // Replaces the whole stack with the count and names of a stream written by
  // write; names beyond the capacity are read and dropped. 0 on a read error
  // or when the stream ends before the last name the count promises.
  int16_t read(pc::Stream& stream);

  uint16_t capacity;
  std::vector<PageName> names;
  uint16_t count = 0;
};

}  // namespace nuvra
