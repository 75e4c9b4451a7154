// pcx2png: a picture decoded by the reader's own PCX decoder, written as PNG
// or binary PPM in the program's default palette.

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "graphics/image.h"
#include "graphics/pcx.h"
#include "platform/ascii.h"
#include "platform/dos_files.h"
#include "platform/png_writer.h"
#include "platform/stream.h"
#include "tools/host_files.h"
#include "tools/nuvrabook_commands.h"
#include "tools/nuvrabook_constants.h"
#include "tools/reader_palette.h"

namespace nuvrabook {
namespace {

constexpr std::string_view kPpmExtension = ".ppm";
constexpr int kPpmMaxLevel = 255;
constexpr size_t kPpmBufferBytes = 64 * 1024;

// Each bit of a plane byte moved to its own byte of a word: bit 7, the
// leftmost pixel, to the lowest byte.
constexpr std::array<uint64_t, 256> kSpreadBits = [] {
  std::array<uint64_t, 256> table{};
  for (size_t b = 0; b < table.size(); ++b) {
    for (int i = 0; i < 8; ++i)
      table[b] |= static_cast<uint64_t>(b >> (7 - i) & 1) << (8 * i);
  }
  return table;
}();

// Hands the pixel values (0 to 15, a byte each) of each row of a four-plane
// image to putRow, top row first. A full picture has hundreds of thousands of
// pixels, so the row layout is worked out once and the eight pixels of each
// whole plane byte are taken apart together.
template <typename PutRow>
void forEachRow(const vistel::Image& image, int width, int height, PutRow putRow) {
  const vistel::ImageLayout layout = vistel::planarImageLayout(image.rect);
  const int32_t planeBytes = layout.planeRowBytes;
  const int firstBit = image.rect.x1 & 7;
  // Pixels before the first whole byte of a row, then after the last one.
  const int head = std::min(width, (8 - firstBit) & 7);
  const int wholeBytes = (width - head) / 8;
  std::vector<uint8_t> line(static_cast<size_t>(width));
  uint8_t* out = line.data();
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = vistel::imageRows(&image) + ptrdiff_t{y} * layout.rowBytes();
    const auto pixelAt = [&](int x) {
      const int bit = firstBit + x;
      const uint8_t* plane0 = row + (bit >> 3);
      const int shift = 7 - (bit & 7);
      return static_cast<uint8_t>(
          (plane0[0] >> shift & 1) | (plane0[planeBytes] >> shift & 1) << 1 |
          (plane0[2 * planeBytes] >> shift & 1) << 2 | (plane0[3 * planeBytes] >> shift & 1) << 3);
    };
    int x = 0;
    for (; x < head; ++x)
      out[x] = pixelAt(x);
    const uint8_t* plane0 = row + ((firstBit + x) >> 3);
    for (int b = 0; b < wholeBytes; ++b, x += 8) {
      const uint64_t values = kSpreadBits[plane0[b]] | kSpreadBits[plane0[b + planeBytes]] << 1 |
                              kSpreadBits[plane0[b + 2 * planeBytes]] << 2 |
                              kSpreadBits[plane0[b + 3 * planeBytes]] << 3;
      if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out + x, &values, sizeof values);
      } else {
        for (int i = 0; i < 8; ++i)
          out[x + i] = static_cast<uint8_t>(values >> (8 * i));
      }
    }
    for (; x < width; ++x)
      out[x] = pixelAt(x);
    putRow(static_cast<const uint8_t*>(out));
  }
}

std::vector<uint32_t> imageColours(const vistel::Image& image, int width, int height) {
  const std::array<uint32_t, pc::kPaletteRegisters> colours = readerColours();
  std::vector<uint32_t> pixels;
  pixels.reserve(static_cast<size_t>(width) * height);
  forEachRow(image, width, height, [&](const uint8_t* row) {
    for (int x = 0; x < width; ++x)
      pixels.push_back(colours[row[x]]);
  });
  return pixels;
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  const std::string_view tail = text.substr(text.size() - suffix.size());
  for (size_t i = 0; i < suffix.size(); ++i) {
    if (pc::asciiLower(tail[i]) != suffix[i]) return false;
  }
  return true;
}

// Written straight from the image through a small buffer, so that the
// picture's colours are never held whole a second time.
bool writePpm(const std::string& path, const vistel::Image& image, int width, int height) {
  std::unique_ptr<pc::DosFile> file = pc::DosFile::openHostPath(path, pc::OpenMode::Create);
  if (!file) return false;
  std::string buffer = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n" +
                       std::to_string(kPpmMaxLevel) + "\n";
  size_t at = buffer.size();
  // Room for the header and at least one row.
  buffer.resize(std::max(at + static_cast<size_t>(width) * 3, kPpmBufferBytes));
  bool written = true;
  const auto flush = [&] {
    written = written &&
              file->write(buffer.data(), static_cast<uint32_t>(at)) == static_cast<int32_t>(at);
    at = 0;
  };
  // Red, green and blue of each pixel value, in file order.
  std::array<std::array<char, 3>, pc::kPaletteRegisters> rgb{};
  const std::array<uint32_t, pc::kPaletteRegisters> colours = readerColours();
  for (size_t i = 0; i < rgb.size(); ++i) {
    rgb[i] = {static_cast<char>(colours[i] >> 16 & 0xFF), static_cast<char>(colours[i] >> 8 & 0xFF),
              static_cast<char>(colours[i] & 0xFF)};
  }
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  forEachRow(image, width, height, [&](const uint8_t* row) {
    if (at + rowBytes > buffer.size()) flush();
    char* bytes = buffer.data() + at;
    for (int x = 0; x < width; ++x, bytes += 3)
      std::memcpy(bytes, rgb[row[x]].data(), 3);
    at += rowBytes;
  });
  flush();
  return file->close() && written;
}

int runPcx2png(ToolArgs args, ToolIo& io) {
  if (args.size() != 2)
    return reportUsage(io, pcx2pngCommand, "needs a picture and an output file");
  const std::string& input = args[0];
  const std::string& output = args[1];
  const std::unique_ptr<pc::FileWindowStream> stream = pc::openFileStream(input);
  if (!stream) return reportError(io, pcx2pngCommand.name, input + ": cannot be opened");
  const vistel::ImagePtr image(vistel::loadPcx(*stream));
  if (!image) {
    return reportError(io, pcx2pngCommand.name,
                       input +
                           ": not a picture the reader can decode (short header or size "
                           "beyond the memory)");
  }
  const int width = image->rect.x2 - image->rect.x1;
  const int height = image->rect.y2 - image->rect.y1;
  if (int64_t{width} * height > kMaxPicturePixels) {
    return reportError(io, pcx2pngCommand.name,
                       input + ": " + std::to_string(width) + " x " + std::to_string(height) +
                           " pixels is too large to convert");
  }
  const bool written =
      endsWithIgnoringCase(output, kPpmExtension)
          ? writePpm(output, *image, width, height)
          : pc::writePng(output, imageColours(*image, width, height).data(), width, height);
  if (!written) return reportError(io, pcx2pngCommand.name, output + ": cannot be written");
  return kExitOk;
}

}  // namespace

const Subcommand pcx2pngCommand{
    "pcx2png", "pcx2png <in.pcx> <out>",
    "decodes a picture as the reader does and writes it as PNG, or as binary PPM when <out> "
    "ends in .ppm, in the reader's default palette",
    runPcx2png};

}  // namespace nuvrabook
