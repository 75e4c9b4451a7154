#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/palette.h"
#include "testlib/book_dir.h"
#include "testlib/pcx_header.h"
#include "tool_run.h"
#include "tools/nuvrabook_commands.h"

namespace nuvrabook {
namespace {

using testlib::BookDir;

constexpr int kWidth = 16;
constexpr int kHeight = 3;

// The pixel value the test picture holds at (x, y): every value in each row,
// in another order on every row.
int testPixel(int x, int y) {
  return (x + 5 * y) % 16;
}

// A 16-colour, four-plane PCX of the test picture. Bytes at or above 0xC0
// go as runs of one, as the format asks.
std::string testPcx() {
  std::string file = testlib::pcxHeaderOfSize(kWidth, kHeight, kWidth / 8);
  for (int y = 0; y < kHeight; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int byte = 0; byte < kWidth / 8; ++byte) {
        uint8_t bits = 0;
        for (int i = 0; i < 8; ++i)
          if (testPixel(byte * 8 + i, y) >> plane & 1) bits |= 0x80 >> i;
        if (bits >= 0xC0) file.push_back('\xC1');
        file.push_back(static_cast<char>(bits));
      }
    }
  }
  return file;
}

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// What the display shows for a pixel value: its 6-bit levels widened to 8 bits.
Rgb paletteColour(int pixel) {
  const pc::DacEntry& e = vistel::DefaultPalette[pixel].color;
  auto widen = [](int level) { return level << 2 | level >> 4; };
  return {widen(e.red), widen(e.green), widen(e.blue)};
}

struct Ppm {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
};

Ppm parsePpm(const std::string& bytes) {
  Ppm ppm;
  int maxLevel = 0, used = 0;
  if (std::sscanf(bytes.c_str(), "P6 %d %d %d%n", &ppm.width, &ppm.height, &maxLevel, &used) != 3 ||
      maxLevel != 255) {
    ADD_FAILURE() << "not a binary PPM of 8-bit levels";
    return {};
  }
  const size_t start = static_cast<size_t>(used) + 1;  // one white-space byte ends the header
  EXPECT_EQ(bytes.size(), start + size_t{3} * ppm.width * ppm.height);
  for (size_t i = start; i + 2 < bytes.size(); i += 3)
    ppm.pixels.push_back({static_cast<uint8_t>(bytes[i]), static_cast<uint8_t>(bytes[i + 1]),
                          static_cast<uint8_t>(bytes[i + 2])});
  return ppm;
}

TEST(Pcx2png, PpmHoldsEveryPixelInTheDefaultPalette) {
  BookDir tmp;
  ASSERT_TRUE(writeFile("pic.pcx", testPcx()));
  const auto result = runCommand(nuvrabook::pcx2pngCommand, {"pic.pcx", "pic.PPM"});
  ASSERT_EQ(result.status, 0) << result.err;
  const Ppm ppm = parsePpm(readFile("pic.PPM"));
  ASSERT_EQ(ppm.width, kWidth);
  ASSERT_EQ(ppm.height, kHeight);
  ASSERT_EQ(ppm.pixels.size(), size_t{kWidth * kHeight});
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      EXPECT_EQ(ppm.pixels[y * kWidth + x], paletteColour(testPixel(x, y)))
          << "pixel (" << x << ", " << y << ") of value " << testPixel(x, y);
    }
  }
  // The palette is the program's own, not the standard VGA one: value 1 is
  // the dark red and value 4 the dark blue.
  EXPECT_EQ(ppm.pixels[1], (Rgb{170, 0, 85}));
  EXPECT_EQ(ppm.pixels[4], (Rgb{0, 0, 170}));
  EXPECT_EQ(ppm.pixels[15], (Rgb{255, 255, 255}));
}

TEST(Pcx2png, PngHoldsTheSamePixelsAsPpm) {
  BookDir tmp;
  ASSERT_TRUE(writeFile("pic.pcx", testPcx()));
  ASSERT_EQ(runCommand(nuvrabook::pcx2pngCommand, {"pic.pcx", "pic.ppm"}).status, 0);
  const auto result = runCommand(nuvrabook::pcx2pngCommand, {"pic.pcx", "pic.png"});
  ASSERT_EQ(result.status, 0) << result.err;
  ASSERT_EQ(readFile("pic.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
  if (std::system("command -v pngtopnm >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "pngtopnm (netpbm) is not installed to read the PNG back";
  }
  ASSERT_EQ(std::system("pngtopnm pic.png > back.ppm 2>/dev/null"), 0);
  const Ppm fromPng = parsePpm(readFile("back.ppm"));
  const Ppm direct = parsePpm(readFile("pic.ppm"));
  EXPECT_EQ(fromPng.width, kWidth);
  EXPECT_EQ(fromPng.pixels, direct.pixels);
}

TEST(Pcx2png, PicturesThatCannotBeReadAreErrors) {
  struct Case {
    const char* what;
    std::string bytes;  // empty: no file at all
    const char* message;
  };
  std::string hugeHeader = testPcx();
  hugeHeader[8] = '\xFE';  // 32767 x 32767 pixels: more than the memory
  hugeHeader[9] = '\x7F';
  hugeHeader[10] = '\xFE';
  hugeHeader[11] = '\x7F';
  const Case cases[] = {
      {"a missing file", "", "cannot be opened"},
      {"a header cut short", testPcx().substr(0, 100), "not a picture"},
      {"a size beyond the memory", hugeHeader, "not a picture"},
  };
  for (const Case& c : cases) {
    BookDir tmp;
    if (!c.bytes.empty()) {
      ASSERT_TRUE(writeFile("pic.pcx", c.bytes));
    }
    const auto result = runCommand(nuvrabook::pcx2pngCommand, {"pic.pcx", "out.ppm"});
    EXPECT_EQ(result.status, 1) << c.what;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.what << ": " << result.err;
    EXPECT_TRUE(readFile("out.ppm").empty()) << c.what;
  }
}

}  // namespace
}  // namespace nuvrabook
