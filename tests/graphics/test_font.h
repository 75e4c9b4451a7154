#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/font.h"
#include "platform/byte_order.h"

namespace vistel {

// The parts of a font block the tests choose: one byte of strip per row, and
// a glyph entry for every code from first to last plus the one past the end.
struct TestFontSpec {
  struct Entry {
    int advance, leftOffset, column;
  };
  const char* name;
  int first, last, defaultCode;
  int height, ascent, descent, leading;
  std::vector<Entry> entries;
  std::vector<uint8_t> strip;  // one byte a row
};

inline std::vector<uint8_t> testFontBlock(const TestFontSpec& shape) {
  namespace fl = font_layout;
  const int entriesSize = static_cast<int>(shape.entries.size()) * fl::kEntrySize;
  std::vector<uint8_t> b(fl::kHeaderSize + entriesSize + shape.strip.size(), 0);
  auto put = [&](int at, int v) { pc::writeLe16(b.data() + at, static_cast<uint16_t>(v)); };
  std::memcpy(b.data(), shape.name, std::strlen(shape.name) + 1);
  put(fl::kFirstCharOffset, shape.first);
  put(fl::kLastCharOffset, shape.last);
  put(fl::kDefaultCharOffset, shape.defaultCode);
  put(fl::kHeightOffset, shape.height);
  put(fl::kAscentOffset, shape.ascent);
  put(fl::kDescentOffset, shape.descent);
  put(fl::kLeadingOffset, shape.leading);
  put(fl::kRowBytesOffset, 1);
  put(fl::kGlyphTableOffsetOffset, fl::kHeaderSize);
  put(fl::kBitmapOffsetOffset, fl::kHeaderSize + entriesSize);
  for (size_t i = 0; i < shape.entries.size(); ++i) {
    const int e = fl::kHeaderSize + static_cast<int>(i) * fl::kEntrySize;
    b[e + fl::kEntryAdvance] = static_cast<uint8_t>(shape.entries[i].advance);
    b[e + fl::kEntryLeftOffset] = static_cast<uint8_t>(shape.entries[i].leftOffset);
    put(e + fl::kEntryColumn, shape.entries[i].column);
  }
  std::copy(shape.strip.begin(), shape.strip.end(), b.end() - shape.strip.size());
  return b;
}

// A four-code font small enough to check pixel by pixel: 3 rows (ascent 2,
// descent 1, leading 1), codes 'A'..'D', default 'C', 'D' a missing glyph.
//   'A' advance 4, leftOffset 1:  ##   #.   .#
//   'B' advance 3, leftOffset 0:  #.#  .#.  ###
//   'C' advance 2, leftOffset 0:  #    #    #
// Strip columns: A 0-1, B 2-4, C 5.
inline std::vector<uint8_t> testFontBytes() {
  return testFontBlock(TestFontSpec{"test",
                                    'A',
                                    'D',
                                    'C',
                                    3,
                                    2,
                                    1,
                                    1,
                                    {{4, 1, 0}, {3, 0, 2}, {2, 0, 5}, {255, 255, 6}, {255, 255, 6}},
                                    {0b11101100, 0b10010100, 0b01111100}});
}

}  // namespace vistel
