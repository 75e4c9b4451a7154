#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/stream.h"

namespace testlib {

// A stream over bytes held in memory, as a book member or a file would give
// them: its own copy, or bytes it only looks at (which must outlive it; what
// a benchmark reads again and again is not copied each time).
class MemoryStream : public pc::Stream {
 public:
  explicit MemoryStream(std::string bytes) : owned_(std::move(bytes)), bytes_(owned_) {}
  MemoryStream(const void* data, size_t size) : bytes_(static_cast<const char*>(data), size) {}
  uint32_t length() const override { return static_cast<uint32_t>(bytes_.size()); }

 protected:
  int32_t readAt(uint32_t position, void* buffer, uint32_t count) override {
    if (position >= bytes_.size()) return 0;
    const uint32_t n = std::min<uint32_t>(count, length() - position);
    std::memcpy(buffer, bytes_.data() + position, n);
    return static_cast<int32_t>(n);
  }

 private:
  std::string owned_;
  std::string_view bytes_;
};

}  // namespace testlib
