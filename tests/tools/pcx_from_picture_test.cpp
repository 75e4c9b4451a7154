/*
 * Checks that a PNG or PPM picture becomes a PCX file with the expected palette values. A test
 * fills a Picture, writePicture stores it, the command goes through runCommand, and decodedValues
 * reads the result back with the reader's own decoder, so encoder and decoder are checked as a
 * pair. readerColourPicture and expectedValue repeat one formula and have to change together.
 * Failing runs are checked by their exit status.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "graphics/image.h"
#include "graphics/pcx.h"
#include "platform/png_writer.h"
#include "testlib/book_dir.h"
#include "testlib/memory_stream.h"
#include "tool_run.h"
#include "tools/nuvrabook_commands.h"
#include "tools/reader_palette.h"

namespace nuvrabook {
namespace {

namespace fs = std::filesystem;
using testlib::BookDir;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB
};

// Every one of the reader's colours in each row, in another order on every
// row, on an odd width.
Picture readerColourPicture() {
  const auto colours = readerColours();
  Picture p{35, 6, {}};
  // 7 shares no factor with 16, so any 16 neighbours in a row take all 16 values: row 0 begins 0,
  // 7, 14, 5. The 3 shifts each following row, so row 1 begins 3, 10, 1.
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      p.pixels.push_back(colours[(x * 7 + y * 3) % 16]);
  return p;
}

// A colour's index in readerColours is its pixel value, so the index formula of the picture also
// gives the value the decoder has to return.
int expectedValue(int x, int y) {
  return (x * 7 + y * 3) % 16;
}

// Plain (P3), or binary (P6) with one byte a sample or, wide, two.
std::string ppm(const Picture& p, bool plain, bool wide) {
  std::string out = std::string(plain ? "P3" : "P6") + "\n# made by a test\n" +
                    std::to_string(p.width) + " " + std::to_string(p.height) +
                    (wide ? "\n65535\n" : "\n255\n");
  for (const uint32_t c : p.pixels) {
    // Samples go out as red, green, blue. The cast keeps the low byte, so 0x00C80000 gives 0xC8,
    // 0, 0.
    for (const int shift : {16, 8, 0}) {
      const auto level = static_cast<uint8_t>(c >> shift);
      if (plain) {
        out += std::to_string(level) + " ";
      } else if (wide) {
        out.push_back(static_cast<char>(level));  // level * 257: the byte twice
        out.push_back(static_cast<char>(level));
      } else {
        out.push_back(static_cast<char>(level));
      }
    }
  }
  return out;
}

void writePicture(const std::string& path, const Picture& p) {
  if (path.ends_with(".png")) {
    ASSERT_TRUE(pc::writePng(path, p.pixels.data(), p.width, p.height));
  } else {
    // The longer endings choose the kind of PPM: in.p3.ppm is plain, in.16.ppm takes two bytes a
    // sample, in.ppm one.
    ASSERT_TRUE(writeFile(path, ppm(p, path.ends_with(".p3.ppm"), path.ends_with(".16.ppm"))));
  }
}

// The pixel values the reader's own decoder finds in a PCX file.
std::vector<std::vector<int>> decodedValues(const std::string& pcx) {
  testlib::MemoryStream stream(pcx);
  const vistel::ImagePtr image(vistel::loadPcx(stream));
  // An empty result stands for a file that does not decode. Callers assert the number of rows
  // before they index them, which makes this a test failure and not a read out of range.
  if (!image) return {};
  // x2 and y2 serve as exclusive bounds counted from 0, so a 35 x 6 picture gives 6 rows of 35
  // values.
  std::vector<std::vector<int>> rows(static_cast<size_t>(image->rect.y2));
  for (int y = 0; y < image->rect.y2; ++y)
    for (int x = 0; x < image->rect.x2; ++x)
      rows[y].push_back(vistel::imagePixel(image.get(), x, y));
  return rows;
}

TEST(PcxFromPicture, ThePicturesInTheReadersColoursKeepEveryPixel) {
  BookDir tmp;
  const Picture picture = readerColourPicture();
  for (const std::string input : {"in.png", "in.ppm", "in.p3.ppm", "in.16.ppm"}) {
    writePicture(input, picture);
    for (const bool dither : {false, true}) {
      const auto result = dither ? runCommand(pcxCommand, {input, "out.pcx", "--dither"})
                                 : runCommand(pcxCommand, {input, "out.pcx"});
      // Both runs and all inputs share out.pcx; checking the status first keeps the file of an
      // earlier run from being compared.
      ASSERT_EQ(result.status, 0) << input << ": " << result.err;
      const auto rows = decodedValues(readFile("out.pcx"));
      ASSERT_EQ(rows.size(), size_t{6}) << input;
      int wrong = 0;
      for (int y = 0; y < 6; ++y)
        for (int x = 0; x < picture.width; ++x)
          wrong += rows[y][x] != expectedValue(x, y);
      EXPECT_EQ(wrong, 0) << input << (dither ? " with --dither" : "");
    }
  }
}

TEST(PcxFromPicture, OtherColoursTakeTheNearestOfTheReaders) {
  struct Case {
    uint32_t colour;
    int value;  // the pixel value, the letter's place in A to P
  };
  const Case cases[] = {
      {0x101010, 0},   // near black
      {0xC80000, 9},   // a dark red is nearer the red of I than the crimson of B
      {0x000064, 4},   // a dark blue, nearer navy than black
      {0x808080, 7},   // middle grey
      {0xBEC3C8, 8},   // light grey
      {0x00FFFA, 14},  // cyan
      {0xFFFFFA, 15},  // near white
      {0xF0F000, 11},  // yellow
  };
  BookDir tmp;
  // One row with a pixel for each case, so pixel i answers to cases[i] and a new case widens the
  // picture by itself.
  Picture picture{static_cast<int>(std::size(cases)), 1, {}};
  for (const Case& c : cases)
    picture.pixels.push_back(c.colour);
  writePicture("in.png", picture);
  ASSERT_EQ(runCommand(pcxCommand, {"in.png", "out.pcx"}).status, 0);
  const auto rows = decodedValues(readFile("out.pcx"));
  ASSERT_EQ(rows.size(), size_t{1});
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(rows[0][i], cases[i].value) << std::hex << cases[i].colour;
}

TEST(PcxFromPicture, DitherMixesColoursThatAverageToTheOriginal) {
  BookDir tmp;
  constexpr uint32_t kGrey = 0x646464;  // between black and the grey of H
  Picture picture{64, 64, std::vector<uint32_t>(64 * 64, kGrey)};
  writePicture("grey.png", picture);
  ASSERT_EQ(runCommand(pcxCommand, {"grey.png", "plain.pcx"}).status, 0);
  ASSERT_EQ(runCommand(pcxCommand, {"grey.png", "dithered.pcx", "--dither"}).status, 0);

  const auto colours = readerColours();
  for (const bool dither : {false, true}) {
    const auto rows = decodedValues(readFile(dither ? "dithered.pcx" : "plain.pcx"));
    ASSERT_EQ(rows.size(), size_t{64});
    std::set<int> values;
    double sum[3] = {0, 0, 0};
    for (const auto& row : rows) {
      for (const int v : row) {
        values.insert(v);
        // k = 0, 1, 2 shifts by 16, 8, 0 for red, green and blue; the shift binds tighter than the
        // mask.
        for (int k = 0; k < 3; ++k)
          sum[k] += colours[v] >> (16 - 8 * k) & 0xFF;
      }
    }
    if (!dither) {
      EXPECT_EQ(values, std::set<int>{7}) << "every pixel the nearest colour";
      continue;
    }
    EXPECT_GT(values.size(), size_t{1});
    // The mean of each channel over the 4096 pixels may differ from 100 by 6, so it has to lie
    // from 94 to 106.
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(sum[k] / (64 * 64), 0x64, 6) << "channel " << k;
  }
}

TEST(PcxFromPicture, WhatIsNotAPictureIsAnErrorAndWritesNothing) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* said;
  };
  // short.ppm has 2 of the 48 bytes its 4 x 4 pixels need, and plain.ppm 4 of the 6 samples for
  // its 2 x 1. cut.png states its length of 10, because a C string would end at the first of its
  // zero bytes.
  const Case cases[] = {
      {"notes.png", "just text\n", "not a PNG or PPM picture"},
      {"cut.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "cut.png:"},
      {"short.ppm", "P6\n4 4\n255\n\x01\x02", "ends before its last pixel"},
      {"zero.ppm", "P6\n0 4\n255\n", "header is not valid"},
      {"plain.ppm", "P3\n2 1\n255\n0 0 0 255\n", "ends before its last pixel"},
  };
  for (const Case& c : cases) {
    BookDir tmp;
    ASSERT_TRUE(writeFile(c.name, c.bytes));
    const auto result = runCommand(pcxCommand, {c.name, "out.pcx"});
    EXPECT_EQ(result.status, 1) << c.name;
    EXPECT_NE(result.err.find(c.said), std::string::npos) << c.name << ": " << result.err;
    EXPECT_FALSE(fs::exists("out.pcx")) << c.name;
  }
  BookDir tmp;
  EXPECT_EQ(runCommand(pcxCommand, {"missing.png", "out.pcx"}).status, 1);
  EXPECT_EQ(runCommand(pcxCommand, {"in.png"}).status, 1);
  EXPECT_EQ(runCommand(pcxCommand, {"in.png", "out.pcx", "--floyd"}).status, 1);
}

TEST(PackPictures, APngBecomesThePictureOfItsNameInTheReadersColours) {
  BookDir tmp;
  fs::create_directory("src");
  writePicture("src/Wheel.PNG", readerColourPicture());
  ASSERT_TRUE(writeFile("src/start.crd", "-P 'wheel\n"));
  const auto pack = runCommand(packCommand, {"src", "demo.nvb"});
  ASSERT_EQ(pack.status, 0) << pack.err;
  EXPECT_EQ(pack.out, "demo.nvb: 2 members (1 picture from PNG)\n");
  ASSERT_EQ(runCommand(unpackCommand, {"demo.nvb", "out"}).status, 0);
  // Wheel.PNG comes out of the book as wheel.pcx, in lower case and with the extension changed,
  // matching the name the card uses.
  const auto rows = decodedValues(readFile("out/wheel.pcx"));
  ASSERT_EQ(rows.size(), size_t{6});
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 35; ++x)
      ASSERT_EQ(rows[y][x], expectedValue(x, y)) << x << ", " << y;

  // A PNG and a PCX of one name would be one member.
  ASSERT_TRUE(writeFile("src/wheel.pcx", readFile("out/wheel.pcx")));
  // The unpacked PCX now lies beside Wheel.PNG and claims the same member name, so packing has to
  // stop instead of choosing one.
  const auto twice = runCommand(packCommand, {"src", "demo.nvb"});
  EXPECT_EQ(twice.status, 1);
  EXPECT_NE(twice.err.find("becomes the picture wheel.pcx"), std::string::npos) << twice.err;

  // A damaged PNG names itself.
  fs::remove("src/wheel.pcx");
  ASSERT_TRUE(writeFile("src/Wheel.PNG", "\x89PNG\r\n\x1a\n"));
  // With src/wheel.pcx removed, the name clash above cannot be the cause of this failure; the file
  // now holds just eight signature bytes.
  const auto broken = runCommand(packCommand, {"src", "demo.nvb"});
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find("src/Wheel.PNG:"), std::string::npos) << broken.err;
}

}  // namespace
}  // namespace nuvrabook
