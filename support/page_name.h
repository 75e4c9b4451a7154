#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace nuvra {

// The fixed name field of books, pages, backgrounds, card files, pictures and
// objects: at most 8 characters, NUL-padded to 9 bytes, the last always NUL.
struct PageName {
  static constexpr size_t kMaxLength = 8;
  static constexpr size_t kSize = kMaxLength + 1;

  std::array<char, kSize> bytes{};

  PageName() = default;
  // Keeps the first 8 characters of a longer name; stops at a NUL.
  explicit PageName(std::string_view name) { assign(name); }

  void assign(std::string_view name);
  void clear() { bytes.fill('\0'); }

  const char* c_str() const { return bytes.data(); }
  std::string_view view() const { return std::string_view(bytes.data()); }
  bool empty() const { return bytes[0] == '\0'; }

  friend bool operator==(const PageName& a, const PageName& b) { return a.bytes == b.bytes; }
};

static_assert(sizeof(PageName) == PageName::kSize);

}  // namespace nuvra
