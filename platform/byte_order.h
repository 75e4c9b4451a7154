#pragma once

#include <cstdint>
#include <string>

namespace pc {

// The little-endian integers of every format the program reads and writes:
// book containers, fonts, pictures, the mouse driver's state block. Byte is
// uint8_t or char; the bytes are taken as unsigned.
template <typename Byte>
constexpr uint16_t readLe16(const Byte* p) {
  return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8);
}
template <typename Byte>
constexpr uint32_t readLe32(const Byte* p) {
  return uint32_t{readLe16(p)} | uint32_t{readLe16(p + 2)} << 16;
}

template <typename Byte>
constexpr void writeLe16(Byte* p, uint16_t value) {
  p[0] = static_cast<Byte>(value & 0xFF);
  p[1] = static_cast<Byte>(value >> 8);
}
template <typename Byte>
constexpr void writeLe32(Byte* p, uint32_t value) {
  writeLe16(p, static_cast<uint16_t>(value & 0xFFFF));
  writeLe16(p + 2, static_cast<uint16_t>(value >> 16));
}

inline void appendLe16(std::string& out, uint16_t value) {
  char bytes[2];
  writeLe16(bytes, value);
  out.append(bytes, sizeof bytes);
}
inline void appendLe32(std::string& out, uint32_t value) {
  char bytes[4];
  writeLe32(bytes, value);
  out.append(bytes, sizeof bytes);
}

}  // namespace pc
