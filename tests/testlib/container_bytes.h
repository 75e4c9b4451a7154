#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "support/book_archive.h"

// Reading and editing the bytes of a book container, to make hostile ones
// out of what the writer produced.
namespace testlib {

inline uint32_t getUint32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
  return v;
}

inline void putUint32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Positions in a container's bytes, found as the reader finds them.
struct ContainerLayout {
  const std::string& bytes;

  size_t positionField() const { return bytes.find('\x1a') + 1; }
  size_t directory() const { return getUint32(bytes, positionField()); }
  size_t entry(int i) const {
    return directory() + nuvra::book_format::kMemberCountSize + nuvra::book_format::kEntrySize * i;
  }
  size_t memberPositionField(int i) const { return entry(i) + nuvra::book_format::kKeySize; }
  size_t member(int i) const { return directory() + getUint32(bytes, memberPositionField(i)); }
};

}  // namespace testlib
