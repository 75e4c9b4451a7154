/*
 * Turns a canvas into the bytes of a PCX file in memory. The header goes first; then, for each
 * scan line from the top, each of the four planes is gathered into one row buffer and appended
 * run-length encoded. The line length computed in encodePcx goes both into the header and into the
 * size of that buffer, so the two agree.
 */
#include "tools/pcx_encoder.h"

#include <algorithm>
#include <vector>

#include "graphics/palette.h"
#include "platform/byte_order.h"
#include "tools/reader_palette.h"

namespace nuvrabook {
namespace {

constexpr size_t kHeaderSize = 128;
constexpr uint8_t kManufacturer = 10;  // ZSoft
constexpr uint8_t kVersion = 5;        // drawn as decoded, no plane exchange
constexpr uint8_t kRunLengthEncoding = 1;
constexpr uint8_t kBitsPerPixel = 1;
constexpr uint8_t kPlanes = 4;
constexpr uint16_t kPaletteInfoColour = 1;
constexpr uint16_t kDotsPerInch = 72;

constexpr size_t kVersionOffset = 1;
constexpr size_t kEncodingOffset = 2;
constexpr size_t kBitsPerPixelOffset = 3;
constexpr size_t kXmaxOffset = 8;
constexpr size_t kYmaxOffset = 10;
constexpr size_t kHdpiOffset = 12;
constexpr size_t kVdpiOffset = 14;
constexpr size_t kPaletteOffset = 16;
constexpr size_t kPlanesOffset = 65;
constexpr size_t kBytesPerLineOffset = 66;
constexpr size_t kPaletteInfoOffset = 68;

constexpr uint8_t kRunMarker = 0xC0;
// A count has the six bits below the marker, so 63 is the longest run.
constexpr int kMaxRun = 0x3F;

void putWord(std::string& out, size_t at, uint16_t value) {
  pc::writeLe16(out.data() + at, value);
}

// Bytes not set here stay zero, among them the left and top of the picture's window. The right and
// bottom are the last pixel, not the size: a width of 640 is stored as 639. Both sides must be 1
// to 65535 to fit their words.
std::string header(const PcxCanvas& canvas, uint16_t bytesPerLine) {
  std::string out(kHeaderSize, '\0');
  out[0] = static_cast<char>(kManufacturer);
  out[kVersionOffset] = static_cast<char>(kVersion);
  out[kEncodingOffset] = static_cast<char>(kRunLengthEncoding);
  out[kBitsPerPixelOffset] = static_cast<char>(kBitsPerPixel);
  putWord(out, kXmaxOffset, static_cast<uint16_t>(canvas.width() - 1));
  putWord(out, kYmaxOffset, static_cast<uint16_t>(canvas.height() - 1));
  putWord(out, kHdpiOffset, kDotsPerInch);
  putWord(out, kVdpiOffset, kDotsPerInch);
  // Entry i takes three bytes, red, green and blue, from offset 16 + 3 * i, so entry 2 starts at
  // 22.
  for (size_t i = 0; i < vistel::DefaultPalette.size(); ++i) {
    const pc::DacEntry& c = vistel::DefaultPalette[i].color;
    out[kPaletteOffset + 3 * i] = static_cast<char>(widenLevel(c.red));
    out[kPaletteOffset + 3 * i + 1] = static_cast<char>(widenLevel(c.green));
    out[kPaletteOffset + 3 * i + 2] = static_cast<char>(widenLevel(c.blue));
  }
  out[kPlanesOffset] = static_cast<char>(kPlanes);
  putWord(out, kBytesPerLineOffset, bytesPerLine);
  putWord(out, kPaletteInfoOffset, kPaletteInfoColour);
  return out;
}

// One plane of one scan line: bit p of each pixel, eight pixels a byte, the
// leftmost in bit 7; the bytes past the picture's right edge are 0.
void planeRow(const PcxCanvas& canvas, int y, int plane, std::vector<uint8_t>& row) {
  // The buffer is shared by all rows and bits are only ever set below, so the last plane's bits
  // must go first.
  std::fill(row.begin(), row.end(), 0);
  // A pixel of value 5 at x = 10 sets bit 0x20 of byte 1 in planes 0 and 2.
  for (int x = 0; x < canvas.width(); ++x)
    if (canvas.pixel(x, y) >> plane & 1) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
}

// Works on one row at a time, so a run does not cross into the next plane or line. A hundred zero
// bytes become FF 00 E5 00: a run of 63, then one of 37.
void encodeRow(const std::vector<uint8_t>& row, std::string& out) {
  for (size_t i = 0; i < row.size();) {
    size_t run = 1;
    while (i + run < row.size() && row[i + run] == row[i] && run < kMaxRun)
      ++run;
    // A lone byte of 0xC0 or more would be read as a count, so it is written as a run of one: C5
    // becomes C1 C5. A lone smaller byte stands for itself.
    if (run > 1 || row[i] >= kRunMarker) out.push_back(static_cast<char>(kRunMarker | run));
    out.push_back(static_cast<char>(row[i]));
    i += run;
  }
}

}  // namespace

std::string encodePcx(const PcxCanvas& canvas) {
  // Lines of an even byte count, as the format asks and the reader's plane
  // rows are laid out.
  const int pixelBytes = (canvas.width() + 7) / 8;
  // A width of 17 needs 3 bytes and gets 4.
  const auto bytesPerLine = static_cast<uint16_t>(pixelBytes + pixelBytes % 2);
  std::string out = header(canvas, bytesPerLine);
  std::vector<uint8_t> row(bytesPerLine);
  for (int y = 0; y < canvas.height(); ++y) {
    for (int plane = 0; plane < kPlanes; ++plane) {
      planeRow(canvas, y, plane, row);
      encodeRow(row, out);
    }
  }
  return out;
}

}  // namespace nuvrabook
