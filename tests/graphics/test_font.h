#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/font.h"

// A four-code font small enough to check pixel by pixel: 3 rows (ascent 2,
// descent 1, leading 1), codes 'A'..'D', default 'C', 'D' a missing glyph.
//   'A' advance 4, leftOffset 1:  ##   #.   .#
//   'B' advance 3, leftOffset 0:  #.#  .#.  ###
//   'C' advance 2, leftOffset 0:  #    #    #
inline std::vector<uint8_t> testFontBytes() {
  namespace fl = font_layout;
  constexpr int kEntries = 5;
  std::vector<uint8_t> b(fl::kHeaderSize + kEntries * fl::kEntrySize + 3, 0);
  auto put = [&](int at, int v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  std::memcpy(b.data(), "test", 5);
  put(fl::kFirstCharOffset, 'A');
  put(fl::kLastCharOffset, 'D');
  put(fl::kDefaultCharOffset, 'C');
  put(fl::kHeightOffset, 3);
  put(fl::kAscentOffset, 2);
  put(fl::kDescentOffset, 1);
  put(fl::kLeadingOffset, 1);
  put(fl::kRowBytesOffset, 1);
  put(fl::kGlyphTableOffsetOffset, fl::kHeaderSize);
  put(fl::kBitmapOffsetOffset, fl::kHeaderSize + kEntries * fl::kEntrySize);
  struct Entry {
    int advance, leftOffset, column;
  };
  const Entry entries[kEntries] = {{4, 1, 0}, {3, 0, 2}, {2, 0, 5}, {255, 255, 6}, {255, 255, 6}};
  for (int i = 0; i < kEntries; ++i) {
    const int e = fl::kHeaderSize + i * fl::kEntrySize;
    b[e + fl::kEntryAdvance] = static_cast<uint8_t>(entries[i].advance);
    b[e + fl::kEntryLeftOffset] = static_cast<uint8_t>(entries[i].leftOffset);
    put(e + fl::kEntryColumn, entries[i].column);
  }
  // Strip columns: A 0-1, B 2-4, C 5.
  const size_t strip = b.size() - 3;
  b[strip + 0] = 0b11101100;
  b[strip + 1] = 0b10010100;
  b[strip + 2] = 0b01111100;
  return b;
}
