#include "graphics/pcx.h"

#include "graphics/driver_state.h"
#include "graphics/palette.h"
#include "platform/byte_order.h"
#include "platform/heap.h"
#include "testlib/memory_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace vistel {
namespace {

using Bytes = std::vector<uint8_t>;

void putWord(Bytes& b, size_t offset, int v) {
  pc::writeLe16(b.data() + offset, static_cast<uint16_t>(v));
}

// A PCX file: header with the fields the decoder reads, then the data. The
// other header fields hold values a decoder must not depend on.
Bytes pcxFile(int xmin, int ymin, int xmax, int ymax, int bytesPerLine, const Bytes& data) {
  Bytes b(128 + data.size(), 0x5A);
  std::copy(data.begin(), data.end(), b.begin() + 128);
  putWord(b, 4, xmin);
  putWord(b, 6, ymin);
  putWord(b, 8, xmax);
  putWord(b, 10, ymax);
  putWord(b, 66, bytesPerLine);
  return b;
}

ImagePtr decode(const Bytes& file) {
  testlib::MemoryStream stream(std::string(file.begin(), file.end()));
  return ImagePtr(loadPcx(stream));
}

Bytes planeRow(const Image* image, int row, int plane) {
  const ImageLayout layout = planarImageLayout(image->rect);
  const uint8_t* p = imageRows(image) + row * layout.rowBytes() + plane * layout.planeRowBytes;
  return Bytes(p, p + layout.planeRowBytes);
}

std::string fixturePath(const std::string& name) {
  const char* root = std::getenv("NUVRA_SOURCE_DIR");
  return std::string(root ? root : ".") + "/tests/fixtures/pcx/" + name;
}

Bytes readFixture(const std::string& name) {
  std::ifstream in(fixturePath(name), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(LoadPcx, LiteralBytesAndRunsFillEachPlaneRow) {
  const ImagePtr image = decode(pcxFile(0, 0, 15, 1, 2,
                                        {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  //
                                         0xC2, 0x10, 0xC2, 0x20, 0xC2, 0x30, 0xC2, 0x40}));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->rect, makeRect(0, 0, 16, 2));
  EXPECT_EQ(image->deviceId, driver.draw.device.deviceId);
  EXPECT_EQ(planeRow(image.get(), 0, 0), (Bytes{0x01, 0x02}));
  EXPECT_EQ(planeRow(image.get(), 0, 3), (Bytes{0x07, 0x08}));
  EXPECT_EQ(planeRow(image.get(), 1, 1), (Bytes{0x20, 0x20}));
  EXPECT_EQ(planeRow(image.get(), 1, 2), (Bytes{0x30, 0x30}));
  // Pixel 7 of row 0: bit 0 of 01, 03, 05, 07 -> all four planes set.
  EXPECT_EQ(imagePixel(image.get(), 7, 0), 15);
  // Pixel 14 of row 0: bit 1 of 02, 04, 06, 08 -> planes 0 and 1... 02=1, 04=0, 06=1, 08=0.
  EXPECT_EQ(imagePixel(image.get(), 14, 0), 0b0101);
}

TEST(LoadPcx, RunsCrossPlanesButNeverScanLines) {
  const ImagePtr image = decode(pcxFile(0, 0, 15, 2, 2,
                                        {
                                            0xC5,
                                            0xAA,
                                            0x11,
                                            0xC3,
                                            0x55,  // 5 AA, 11, 3 55
                                            0xC9,
                                            0x33,  // one run over it all
                                            0x01,
                                            0x02,
                                            0x03,
                                            0x04,
                                            0x05,
                                            0x06,
                                            0x07,
                                            0x08,
                                        }));
  ASSERT_NE(image, nullptr);
  const Bytes expected[3][4] = {
      {{0xAA, 0xAA}, {0xAA, 0xAA}, {0xAA, 0x11}, {0x55, 0x55}},
      {{0x33, 0x33}, {0x33, 0x33}, {0x33, 0x33}, {0x33, 0x33}},
      {{0x01, 0x02}, {0x03, 0x04}, {0x05, 0x06}, {0x07, 0x08}},
  };
  for (int row = 0; row < 3; ++row) {
    for (int plane = 0; plane < 4; ++plane) {
      EXPECT_EQ(planeRow(image.get(), row, plane), expected[row][plane])
          << "row " << row << " plane " << plane;
    }
  }
}

TEST(LoadPcx, CountZeroRunConsumesItsValueAndWritesNothing) {
  const ImagePtr image = decode(pcxFile(
      0, 0, 7, 0, 2, {0xC0, 0x77, 0x01, 0x02, 0xC0, 0xC7, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(planeRow(image.get(), 0, 0), (Bytes{0x01, 0x02}));
  EXPECT_EQ(planeRow(image.get(), 0, 1), (Bytes{0x03, 0x04}));
  EXPECT_EQ(planeRow(image.get(), 0, 3), (Bytes{0x07, 0x08}));
}

// 100 pixels need 13 bytes a plane; the Image's plane rows hold 14, and the
// decoder skips the 14th instead of reading data into it.
TEST(LoadPcx, OddBytesPerLineSkipsThePaddingByte) {
  Bytes data;
  for (int row = 0; row < 2; ++row) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int i = 0; i < 13; ++i)
        data.push_back(static_cast<uint8_t>(row * 64 + plane * 16 + i));
    }
  }
  const ImagePtr image = decode(pcxFile(0, 0, 99, 1, 13, data));
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(planarImageLayout(image->rect).planeRowBytes, 14);
  for (int row = 0; row < 2; ++row) {
    for (int plane = 0; plane < 4; ++plane) {
      const Bytes got = planeRow(image.get(), row, plane);
      for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(got[i], row * 64 + plane * 16 + i) << "row " << row << " plane " << plane;
      }
    }
  }
}

TEST(LoadPcx, MissingDataDecodesWhite) {
  // Row 0 whole, row 1 cut inside plane 1, row 2 absent.
  const ImagePtr image =
      decode(pcxFile(0, 0, 15, 2, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0x0F, 0x0F, 0x0F}));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(imagePixel(image.get(), 0, 0), 0);
  EXPECT_EQ(planeRow(image.get(), 1, 0), (Bytes{0x0F, 0x0F}));
  EXPECT_EQ(planeRow(image.get(), 1, 1), (Bytes{0x0F, 0xFF}));
  EXPECT_EQ(imagePixel(image.get(), 0, 1), 0b1100);
  EXPECT_EQ(imagePixel(image.get(), 15, 1), 15);
  for (int x = 0; x < 16; ++x)
    EXPECT_EQ(imagePixel(image.get(), x, 2), 15) << "x " << x;

  const ImagePtr headerOnly = decode(pcxFile(0, 0, 7, 3, 2, {}));
  ASSERT_NE(headerOnly, nullptr);
  for (int y = 0; y < 4; ++y)
    EXPECT_EQ(imagePixel(headerOnly.get(), 5, y), 15) << "y " << y;
}

// Once the file has ended, whole lines are white however long the header says
// they are, and the bytes a long line would store past the pixels are white too.
TEST(LoadPcx, LinesPastTheEndAreWhiteForAnyLineLength) {
  struct Case {
    int xmax;
    int bytesPerLine;
    Bytes expectedRow;
  };
  const Case cases[] = {
      {7, 5, {0xFF, 0xFF}},               // longer than the plane row: both bytes stored
      {7, 1, {0xFF}},                     // one byte a line: the padding byte is not written
      {31, 2, {0xFF, 0xFF, 0xFF, 0xFF}},  // shorter than the picture
      {15, 65535, {0xFF, 0xFF}},          // the longest line a header can claim
  };
  for (const Case& c : cases) {
    // One line of data (all zero), then a second line cut at its first byte.
    Bytes data;
    for (int plane = 0; plane < 4; ++plane) {
      for (int left = c.bytesPerLine; left > 0; left -= 63) {
        data.push_back(static_cast<uint8_t>(0xC0 | std::min(left, 63)));
        data.push_back(0);
      }
    }
    data.push_back(0x00);
    const Bytes file = pcxFile(0, 0, c.xmax, 3, c.bytesPerLine, data);
    const ImagePtr image = decode(file);
    ASSERT_NE(image, nullptr);
    for (int plane = 0; plane < 4; ++plane) {
      EXPECT_EQ(planeRow(image.get(), 0, plane)[0], 0) << "bytesPerLine " << c.bytesPerLine;
      for (int row = 2; row < 4; ++row) {
        const Bytes got = planeRow(image.get(), row, plane);
        for (size_t i = 0; i < c.expectedRow.size(); ++i)
          EXPECT_EQ(got[i], c.expectedRow[i]) << "bytesPerLine " << c.bytesPerLine << " row " << row
                                              << " plane " << plane << " byte " << i;
      }
    }
  }
}

TEST(LoadPcx, RefusesShortHeadersAndAbsurdSizes) {
  struct Case {
    const char* what;
    Bytes file;
  };
  Bytes shortHeader = pcxFile(0, 0, 7, 0, 2, {});
  shortHeader.resize(127);
  const Case cases[] = {
      {"empty stream", {}},
      {"127-byte header", shortHeader},
      {"Xmax below Xmin", pcxFile(10, 0, 8, 0, 2, {})},
      {"Ymax below Ymin", pcxFile(0, 5, 7, 3, 2, {})},
      {"width that only fits after 16-bit wrap", pcxFile(30000, 0, -30000, 0, 2, {})},
      {"width 65536", pcxFile(-32768, 0, 32767, 0, 2, {})},
      {"height 32768", pcxFile(0, 0, 7, 32767, 2, {})},
  };
  for (const Case& c : cases)
    EXPECT_EQ(decode(c.file), nullptr) << c.what;
}

// Why a picture is refused, or what in a decoded one its header says
// otherwise than the decoder reads it.
TEST(LoadPcx, SaysWhyAndWhere) {
  using pc::FaultCode;
  auto header = [](int version, int bits, int planes, uint8_t paletteByte) {
    Bytes b = pcxFile(0, 0, 7, 0, 2, Bytes(8, 0));
    b[1] = static_cast<uint8_t>(version);
    b[3] = static_cast<uint8_t>(bits);
    b[65] = static_cast<uint8_t>(planes);
    std::fill(b.begin() + 16, b.begin() + 64, paletteByte);
    return b;
  };
  // The program's own 16 colours, as an encoder writes them.
  Bytes ours = header(5, 1, 4, 0);
  for (size_t v = 0; v < DefaultPalette.size(); ++v) {
    const pc::DacEntry& c = DefaultPalette[v].color;
    for (int i = 0; i < 3; ++i) {
      const uint8_t level = i == 0 ? c.red : i == 1 ? c.green : c.blue;
      ours[16 + 3 * v + i] = static_cast<uint8_t>(level << 2 | level >> 4);
    }
  }
  Bytes cut = ours;
  cut.resize(128 + 3);
  Bytes shortHeader = ours;
  shortHeader.resize(100);
  struct Case {
    const char* what;
    Bytes file;
    FaultCode fault;
    uint32_t at;
    bool decoded;
  };
  const Case cases[] = {
      {"the program's colours", ours, FaultCode::None, pc::Fault::kNoOffset, true},
      {"no colours of its own", header(5, 1, 4, 0), FaultCode::None, pc::Fault::kNoOffset, true},
      {"a version-3 picture, which names none", header(3, 1, 4, 0x80), FaultCode::None,
       pc::Fault::kNoOffset, true},
      {"other colours", header(5, 1, 4, 0x80), FaultCode::PictureOtherPalette, 16, true},
      {"three planes", header(5, 1, 3, 0), FaultCode::PictureNotFourPlanes, 65, true},
      {"8 bits a pixel", header(5, 8, 1, 0), FaultCode::PictureNotFourPlanes, 65, true},
      {"2 bits a pixel in four planes", header(5, 2, 4, 0), FaultCode::PictureNotOneBit, 3, true},
      {"data cut short", cut, FaultCode::PictureCutShort, 131, true},
      {"a short header", shortHeader, FaultCode::PictureHeaderShort, 0, false},
      {"Xmax below Xmin", pcxFile(10, 0, 8, 0, 2, {}), FaultCode::PictureBadSize, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testlib::MemoryStream stream(std::string(c.file.begin(), c.file.end()));
    pc::Fault fault;
    const ImagePtr image(loadPcx(stream, fault));
    EXPECT_EQ(image != nullptr, c.decoded);
    EXPECT_EQ(fault.code, c.fault);
    EXPECT_EQ(fault.offset, c.at);
  }
}

// 2000 x 2000 pixels take 2 000 010 bytes: refused while only 1 MB is free,
// decoded once the memory is there.
TEST(LoadPcx, PictureLargerThanTheFreeMemoryIsRefused) {
  const Bytes file = pcxFile(0, 0, 1999, 1999, 250, {});
  const uint64_t budget = pc::heap::budget();
  pc::heap::setBudget(pc::heap::allocatedBytes() + 1000000);
  const ImagePtr refused = decode(file);
  pc::heap::setBudget(budget);
  EXPECT_EQ(refused, nullptr);
  EXPECT_NE(decode(file), nullptr);
}

// Lines longer than the Image's plane rows are cut at the row's end; shorter
// ones leave the rest of the row white. Either way the planes stay in place.
TEST(LoadPcx, BytesPerLineThatDoesNotFitThePlaneRow) {
  const ImagePtr wide = decode(pcxFile(0, 0, 7, 1, 5,
                                       {
                                           1,    2,    3,    4,    5,     //
                                           6,    7,    8,    9,    10,    //
                                           11,   12,   13,   14,   15,    //
                                           0xC7, 0x21,                    // run into the cut part
                                           0x31, 0x32, 0x33, 0x34, 0x35,  // row 1, plane 0
                                       }));
  ASSERT_NE(wide, nullptr);
  ASSERT_EQ(planarImageLayout(wide->rect).planeRowBytes, 2);
  EXPECT_EQ(planeRow(wide.get(), 0, 0), (Bytes{1, 2}));
  EXPECT_EQ(planeRow(wide.get(), 0, 2), (Bytes{11, 12}));
  EXPECT_EQ(planeRow(wide.get(), 0, 3), (Bytes{0x21, 0x21}));
  EXPECT_EQ(planeRow(wide.get(), 1, 0), (Bytes{0x31, 0x32}));

  const ImagePtr narrow = decode(pcxFile(0, 0, 31, 0, 2, {1, 2, 3, 4, 5, 6, 7, 8}));
  ASSERT_NE(narrow, nullptr);
  EXPECT_EQ(planeRow(narrow.get(), 0, 0), (Bytes{1, 2, 0xFF, 0xFF}));
  EXPECT_EQ(planeRow(narrow.get(), 0, 3), (Bytes{7, 8, 0xFF, 0xFF}));
}

TEST(LoadPcx, NegativeOriginStillDecodesEveryRow) {
  const ImagePtr image =
      decode(pcxFile(-8, -2, -1, 1, 2, {0xC8, 0x00, 0xC8, 0x01, 0xC8, 0x02, 0xC8, 0x03}));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->rect, makeRect(0, 0, 8, 4));
  EXPECT_EQ(planeRow(image.get(), 0, 0), (Bytes{0x00, 0x00}));
  EXPECT_EQ(planeRow(image.get(), 3, 3), (Bytes{0x03, 0x03}));
}

// A picture written by netpbm's encoder: every decoded pixel value, looked up
// in the file's own 16-colour palette, is the colour of the source pixel.
TEST(LoadPcx, DecodesAnEncodersPictureToItsSourceColours) {
  const Bytes pcx = readFixture("odd_width.pcx");
  const Bytes ppm = readFixture("odd_width.ppm");
  ASSERT_GT(pcx.size(), 128u);
  const char* ppmHeader = "P6\n21 6\n255\n";
  ASSERT_EQ(std::string(ppm.begin(), ppm.begin() + std::strlen(ppmHeader)), ppmHeader);
  ASSERT_EQ(ppm.size(), std::strlen(ppmHeader) + 21 * 6 * 3);
  const uint8_t* rgb = ppm.data() + std::strlen(ppmHeader);

  const std::unique_ptr<pc::FileWindowStream> file =
      pc::openFileStream(fixturePath("odd_width.pcx"));
  ASSERT_NE(file, nullptr);
  const ImagePtr image(loadPcx(*file));
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->rect, makeRect(0, 0, 21, 6));
  constexpr size_t kPaletteOffset = 16;
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 21; ++x) {
      const int v = imagePixel(image.get(), x, y);
      const uint8_t* want = rgb + (y * 21 + x) * 3;
      const uint8_t* got = pcx.data() + kPaletteOffset + v * 3;
      EXPECT_TRUE(std::equal(want, want + 3, got))
          << "pixel (" << x << ", " << y << ") value " << v;
    }
  }
}

// A picture stored as a member of a larger file and cut short inside it: the
// bytes after the member's window must not be decoded, the rest is white.
TEST(LoadPcx, MemberWindowEndsThePicture) {
  const Bytes pcx = readFixture("odd_width.pcx");
  constexpr uint32_t kBefore = 37;
  constexpr uint32_t kMemberLength = 150;
  const std::string path = ::testing::TempDir() + "pcx_member_window.bin";
  {
    std::ofstream out(path, std::ios::binary);
    out << std::string(kBefore, '\x11');
    out.write(reinterpret_cast<const char*>(pcx.data()), kMemberLength);
    out << std::string(200, '\0');
  }
  std::shared_ptr<pc::DosFile> file = pc::DosFile::open(path, pc::OpenMode::Read);
  ASSERT_NE(file, nullptr);
  pc::FileWindowStream member(file, kBefore, kMemberLength);
  const ImagePtr fromMember(loadPcx(member));
  const ImagePtr cutShort = decode(Bytes(pcx.begin(), pcx.begin() + kMemberLength));
  ASSERT_NE(fromMember, nullptr);
  ASSERT_NE(cutShort, nullptr);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 21; ++x) {
      EXPECT_EQ(imagePixel(fromMember.get(), x, y), imagePixel(cutShort.get(), x, y))
          << "pixel (" << x << ", " << y << ")";
    }
  }
  for (int x = 0; x < 21; ++x)
    EXPECT_EQ(imagePixel(fromMember.get(), x, 5), 15) << "x " << x;
  std::remove(path.c_str());
}

}  // namespace
}  // namespace vistel
