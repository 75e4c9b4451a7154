#include "tools/pcx_encoder.h"

#include <gtest/gtest.h>

#include <memory>

#include "graphics/image.h"
#include "graphics/pcx.h"
#include "testlib/memory_stream.h"

namespace nuvrabook {
namespace {

using nuvrabook::PcxCanvas;

// What the reader's decoder makes of the encoded canvas, pixel by pixel.
void expectDecodesToCanvas(const PcxCanvas& canvas, const char* what) {
  testlib::MemoryStream stream(nuvrabook::encodePcx(canvas));
  const vistel::ImagePtr image(vistel::loadPcx(stream));
  ASSERT_NE(image, nullptr) << what;
  ASSERT_EQ(image->rect, vistel::makeRect(0, 0, canvas.width(), canvas.height())) << what;
  int wrong = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (vistel::imagePixel(image.get(), x, y) == canvas.pixel(x, y)) continue;
      if (++wrong <= 5) {
        ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") decodes as "
                      << int{vistel::imagePixel(image.get(), x, y)} << ", drawn as "
                      << int{canvas.pixel(x, y)};
      }
    }
  }
  EXPECT_EQ(wrong, 0) << what;
}

TEST(PcxEncoder, TheReadersDecoderGivesBackEveryPixel) {
  // Every value on an odd width; the bytes 0xC0 and above that need a run of one.
  PcxCanvas values(37, 16, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 37; ++x)
      values.set(x, y, static_cast<uint8_t>((x / 3 + y) % 16));
  expectDecodesToCanvas(values, "all values");

  // Plane rows of one byte value longer than the longest run (63 bytes).
  PcxCanvas wide(8 * 64 + 44, 3, 5);  // not 15, which missing data decodes as
  wide.fillRect(0, 1, 8 * 64 + 44, 2, 9);
  expectDecodesToCanvas(wide, "long runs");

  // Shapes that reach past every edge are cut, not wrapped.
  PcxCanvas shapes(50, 30, 4);
  shapes.fillEllipse(-20, -10, 30, 25, 11);
  shapes.fillTriangle(25, -5, 60, 29, -5, 29, 2);
  shapes.ditherRect(40, 20, 80, 60, 1, 14);
  expectDecodesToCanvas(shapes, "shapes at the edges");
  EXPECT_EQ(shapes.pixel(0, 0), 11);
  EXPECT_EQ(shapes.pixel(49, 0), 4);
  EXPECT_NE(shapes.pixel(49, 29), shapes.pixel(48, 29));  // the dither alternates
}

TEST(PcxEncoder, HeaderHoldsTheFieldsOtherReadersNeed) {
  const std::string file = nuvrabook::encodePcx(PcxCanvas(21, 6, 3));
  ASSERT_GE(file.size(), 128u);
  EXPECT_EQ(file[0], 10);  // ZSoft
  EXPECT_EQ(file[2], 1);   // run-length encoded
  EXPECT_EQ(file[3], 1);   // one bit a pixel
  EXPECT_EQ(file[65], 4);  // four planes
  EXPECT_EQ(file[66], 4);  // 21 pixels: 3 bytes, made even
  EXPECT_EQ(file[8], 20);  // Xmax
  EXPECT_EQ(file[10], 5);  // Ymax
  EXPECT_NE(file[1], 3);   // not the version whose planes the reader exchanges
}

}  // namespace
}  // namespace nuvrabook
