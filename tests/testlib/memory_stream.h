#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/stream.h"

namespace testlib {

// A stream over bytes held in memory, as a book member or a file would give them.
class MemoryStream : public pc::Stream {
 public:
  explicit MemoryStream(std::string bytes) : bytes_(std::move(bytes)) {}
  uint32_t length() const override { return static_cast<uint32_t>(bytes_.size()); }

 protected:
  int32_t readAt(uint32_t position, void* buffer, uint32_t count) override {
    if (position >= bytes_.size()) return 0;
    const uint32_t n = std::min<uint32_t>(count, length() - position);
    std::memcpy(buffer, bytes_.data() + position, n);
    return static_cast<int32_t>(n);
  }

 private:
  std::string bytes_;
};

}  // namespace testlib
