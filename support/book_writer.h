#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "support/book_archive.h"

namespace nuvra {

// Builds a main book file from members: the free text, the header, the
// directory sorted by key and the members after it, in key order.
class BookWriter {
 public:
  explicit BookWriter(std::string freeText = "Nuvra book\r\n") : freeText_(std::move(freeText)) {}

  // A second member with the same key replaces the first. False when the
  // book already has as many members as the 16-bit count holds.
  bool addMember(std::string_view baseName, std::string_view extension, std::string bytes);

  // The container's bytes; nothing when the free text holds 0x1A or the
  // book would not fit 32-bit positions.
  std::optional<std::string> build() const;
  // Writes build() to the host path exactly as given (no name is matched
  // without regard to case); false when it cannot be built or written.
  bool write(std::string_view path) const;

 private:
  struct KeyLess {
    bool operator()(const MemberKey& a, const MemberKey& b) const;
  };
  std::string freeText_;
  std::map<MemberKey, std::string, KeyLess> members_;
};

}  // namespace nuvra
