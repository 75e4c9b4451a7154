#include "support/pattern_table.h"

#include <gtest/gtest.h>

#include <set>

namespace nuvra {
namespace {

TEST(PatternTable, RowsSitAtTheirNumbers) {
  struct Case {
    int number;
    vistel::Pattern bytes;
  };
  // The two ends, the grey checkerboard and rows spread through the table:
  // a row lost or doubled while typing shifts every one after it.
  const Case cases[] = {
      {0, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {1, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
      {2, {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00}},
      {35, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}},
      {47, {0x03, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {70, {0xB1, 0x30, 0x03, 0x1B, 0xD1, 0xC0, 0x0C, 0x8D}},
      {84, {0xFF, 0xCC, 0xFF, 0x66, 0xFF, 0xCC, 0xFF, 0x99}},
      {85, {0xF7, 0x7F, 0x5D, 0xD5, 0xF7, 0x7F, 0x5D, 0xD5}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PatternTable[c.number], c.bytes) << "pattern " << c.number;
  EXPECT_EQ(PatternTable[1], vistel::GreyPattern);
}

TEST(PatternTable, EveryPatternIsDistinct) {
  std::set<vistel::Pattern> seen(PatternTable.begin(), PatternTable.end());
  EXPECT_EQ(seen.size(), PatternTable.size());
}

TEST(PatternTable, InverseComplementsEveryByte) {
  for (int n = 0; n < kPatternCount; ++n) {
    for (int row = 0; row < 8; ++row) {
      EXPECT_EQ(PatternTable[n][row] ^ InversePatternTable[n][row], 0xFF)
          << "pattern " << n << " row " << row;
    }
  }
}

}  // namespace
}  // namespace nuvra
