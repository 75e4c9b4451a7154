/*
 * Reads a PNG or PPM picture, brings it down to the reader's sixteen colours and encodes it as
 * PCX. Pixels travel as 0xRRGGBB numbers in an RgbPicture, then as palette indexes in a PcxCanvas,
 * which encodePcx turns into bytes. Failures come back as an empty optional with the reason in
 * error. The size limits are checked on reading, so the colour conversion and the encoder rely on
 * them.
 */
#include "tools/picture_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <vector>

#include "tools/host_files.h"
#include "tools/nuvrabook_constants.h"
#include "tools/pcx_encoder.h"
#include "tools/reader_palette.h"

namespace nuvrabook {
namespace {

// The text has no zero byte inside, so the view covers all eight bytes.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr int kMaxLevel = 255;
constexpr int kMaxPpmLevel = 65535;
// The PCX header holds the size in 16-bit fields.
constexpr int kMaxSide = std::numeric_limits<uint16_t>::max();
// A binary PPM of the largest picture at two bytes a sample, and its header.
constexpr uint64_t kMaxPpmBytes = uint64_t{kMaxPicturePixels} * 6 + 1024;

// The numbers of a PPM header and of a plain PPM's samples, '#' comments
// skipped.
class PpmScanner {
 public:
  explicit PpmScanner(std::string_view bytes) : bytes_(bytes) {}

  // Stops at the first byte that is not a digit and leaves it unread, which rasterAfterOneSpace()
  // relies on. No digits at all, as at the end of the file or at a minus sign, gives nothing. The
  // loop also stops once the value passes the int range, so a long row of digits cannot overflow
  // the 64-bit sum and is refused below.
  std::optional<int> number() {
    skipSpaceAndComments();
    int64_t value = 0;
    const size_t start = at_;
    while (at_ < bytes_.size() && std::isdigit(static_cast<unsigned char>(bytes_[at_])) &&
           value <= std::numeric_limits<int>::max()) {
      value = value * 10 + (bytes_[at_++] - '0');
    }
    if (at_ == start || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
  }
  // After the maximum level of a binary PPM: exactly one white-space byte,
  // then the samples.
  std::optional<std::string_view> rasterAfterOneSpace() {
    if (at_ >= bytes_.size() || !std::isspace(static_cast<unsigned char>(bytes_[at_])))
      return std::nullopt;
    // Just one byte is skipped, since a sample may itself have the value of a space or of '#'.
    return bytes_.substr(at_ + 1);
  }

 private:
  void skipSpaceAndComments() {
    while (at_ < bytes_.size()) {
      if (bytes_[at_] == '#') {
        // The newline that ends the comment is left for the white-space branch.
        while (at_ < bytes_.size() && bytes_[at_] != '\n')
          ++at_;
      } else if (std::isspace(static_cast<unsigned char>(bytes_[at_]))) {
        ++at_;
      } else {
        break;
      }
    }
  }
  std::string_view bytes_;
  size_t at_ = 0;
};

// Brings a sample to 0..255, rounded to the nearest: 500 of 1000 gives (127500 + 500) / 1000 =
// 128. A sample above the maximum counts as the maximum, so the result fits the eight bits readPpm
// shifts it into. maxLevel must not be 0.
uint32_t scaled(int sample, int maxLevel) {
  return static_cast<uint32_t>((int64_t{std::min(sample, maxLevel)} * kMaxLevel + maxLevel / 2) /
                               maxLevel);
}

// Needs at least two bytes, which readPictureFile has checked. A binary and a plain file share the
// header and the pixel loop and differ in where sample() gets its numbers.
std::optional<pc::RgbPicture> readPpm(std::string_view bytes, std::string& error) {
  const bool binary = bytes[1] == '6';
  PpmScanner scanner(bytes.substr(2));
  const std::optional<int> width = scanner.number();
  const std::optional<int> height = scanner.number();
  const std::optional<int> maxLevel = scanner.number();
  if (!width || !height || !maxLevel || *width == 0 || *height == 0 || *maxLevel == 0 ||
      *maxLevel > kMaxPpmLevel) {
    error = "the PPM header is not valid";
    return std::nullopt;
  }
  // Multiplied in 64 bits, as two large ints would overflow, and tested before memory is reserved
  // for the pixels.
  if (int64_t{*width} * *height > kMaxPicturePixels) {
    error = std::to_string(*width) + " x " + std::to_string(*height) + " pixels is too large";
    return std::nullopt;
  }
  pc::RgbPicture picture{*width, *height, {}};
  const size_t pixels = static_cast<size_t>(*width) * static_cast<size_t>(*height);
  const size_t sampleBytes = *maxLevel > kMaxLevel ? 2 : 1;
  std::string_view raster;
  if (binary) {
    const std::optional<std::string_view> after = scanner.rasterAfterOneSpace();
    // The length of the whole raster is checked once here, so sample() can read binary bytes
    // without a test of its own. Bytes after the last pixel are ignored.
    if (!after || after->size() < 3 * pixels * sampleBytes) {
      error = "the PPM file ends before its last pixel";
      return std::nullopt;
    }
    raster = *after;
  }
  size_t at = 0;
  const auto sample = [&]() -> std::optional<int> {
    if (!binary) return scanner.number();
    const auto* p = reinterpret_cast<const unsigned char*>(raster.data()) + at;
    at += sampleBytes;
    // Two-byte samples have the high byte first.
    return sampleBytes == 2 ? p[0] << 8 | p[1] : p[0];
  };
  picture.pixels.reserve(pixels);
  for (size_t i = 0; i < pixels; ++i) {
    uint32_t colour = 0;
    for (int k = 0; k < 3; ++k) {
      const std::optional<int> level = sample();
      if (!level) {
        error = "the PPM file ends before its last pixel";
        return std::nullopt;
      }
      // Three rounds leave red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, as rgbOf
      // takes them apart.
      colour = colour << 8 | scaled(*level, *maxLevel);
    }
    picture.pixels.push_back(colour);
  }
  return picture;
}

// Signed ints, because the same type holds colours and the dither's errors, which may be negative.
struct Rgb {
  int r, g, b;
};

Rgb rgbOf(uint32_t colour) {
  return {static_cast<int>(colour >> 16 & 0xFF), static_cast<int>(colour >> 8 & 0xFF),
          static_cast<int>(colour & 0xFF)};
}

class Palette {
 public:
  Palette() {
    const auto colours = readerColours();
    for (size_t i = 0; i < colours.size(); ++i)
      rgb_[i] = rgbOf(colours[i]);
  }
  uint8_t nearest(Rgb c) const {
    uint8_t best = 0;
    int64_t bestDistance = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < rgb_.size(); ++i) {
      const int64_t dr = c.r - rgb_[i].r, dg = c.g - rgb_[i].g, db = c.b - rgb_[i].b;
      const int64_t distance = dr * dr + dg * dg + db * db;
      // Strictly less, so the lower pixel value wins a tie.
      if (distance < bestDistance) {
        bestDistance = distance;
        best = static_cast<uint8_t>(i);
      }
    }
    return best;
  }
  const Rgb& operator[](uint8_t pixel) const { return rgb_[pixel]; }

 private:
  std::array<Rgb, pc::kPaletteRegisters> rgb_{};
};

// Floyd-Steinberg: each pixel's error goes 7/16 to the right, 3/16 below
// left, 5/16 below and 1/16 below right. Errors are kept in sixteenths.
void ditherInto(const pc::RgbPicture& picture, const Palette& palette, PcxCanvas& canvas) {
  const int w = picture.width;
  // Two rows of errors with a guard column at each end.
  std::vector<Rgb> current(static_cast<size_t>(w) + 2, Rgb{0, 0, 0});
  // Pixel x has its error at index x + 1. The first pixel's share below left then falls on index 0
  // and the last one's share to the right on w + 1, neither of which is read for a pixel, so the
  // edges need no special case.
  std::vector<Rgb> next(current.size(), Rgb{0, 0, 0});
  const auto spread = [](Rgb& to, const Rgb& error, int weight) {
    to.r += error.r * weight;
    to.g += error.g * weight;
    to.b += error.b * weight;
  };
  for (int y = 0; y < picture.height; ++y) {
    // After the swap this holds the errors of the row just drawn, which must not be added again.
    std::fill(next.begin(), next.end(), Rgb{0, 0, 0});
    for (int x = 0; x < w; ++x) {
      const Rgb source = rgbOf(picture.pixels[static_cast<size_t>(y) * w + x]);
      const Rgb& carried = current[static_cast<size_t>(x) + 1];
      // The sixteenths are divided out on use. The clamp drops what goes past black or white, so
      // error cannot pile up without end in areas the palette cannot match.
      const Rgb wanted{std::clamp(source.r + carried.r / 16, 0, kMaxLevel),
                       std::clamp(source.g + carried.g / 16, 0, kMaxLevel),
                       std::clamp(source.b + carried.b / 16, 0, kMaxLevel)};
      const uint8_t pixel = palette.nearest(wanted);
      canvas.set(x, y, pixel);
      // Measured from the wanted colour, so error carried in is passed on too. An error of 32 adds
      // 14 to the right, 6 below left, 10 below and 2 below right, 32 in all.
      const Rgb error{wanted.r - palette[pixel].r, wanted.g - palette[pixel].g,
                      wanted.b - palette[pixel].b};
      spread(current[static_cast<size_t>(x) + 2], error, 7);
      spread(next[static_cast<size_t>(x)], error, 3);
      spread(next[static_cast<size_t>(x) + 1], error, 5);
      spread(next[static_cast<size_t>(x) + 2], error, 1);
    }
    std::swap(current, next);
  }
}

}  // namespace

std::optional<pc::RgbPicture> readPictureFile(std::string_view path, std::string& error) {
  std::optional<std::string> bytes = readWholeFile(path, kMaxPpmBytes, error);
  if (!bytes) return std::nullopt;
  std::optional<pc::RgbPicture> picture;
  if (bytes->starts_with(kPngSignature)) {
    // The PNG reader opens the path itself; the bytes read above serve only to tell the format,
    // though their size limit holds for a PNG too.
    picture = pc::readPng(std::string(path), kMaxPicturePixels, error);
  } else if (bytes->size() >= 2 && (*bytes)[0] == 'P' &&
             ((*bytes)[1] == '6' || (*bytes)[1] == '3')) {
    picture = readPpm(*bytes, error);
  } else {
    error = "not a PNG or PPM picture";
    return std::nullopt;
  }
  // The pixel limit bounds the area alone, so a long thin picture still needs this test.
  if (picture && (picture->width > kMaxSide || picture->height > kMaxSide)) {
    error = std::to_string(picture->width) + " x " + std::to_string(picture->height) +
            " pixels is too large for a PCX picture";
    return std::nullopt;
  }
  return picture;
}

PcxCanvas toReaderColours(const pc::RgbPicture& picture, bool dither) {
  const Palette palette;
  // The starting value 0 does not show, as both ways below set every pixel.
  PcxCanvas canvas(picture.width, picture.height, 0);
  if (dither) {
    ditherInto(picture, palette, canvas);
    return canvas;
  }
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x)
      canvas.set(
          x, y, palette.nearest(rgbOf(picture.pixels[static_cast<size_t>(y) * picture.width + x])));
  }
  return canvas;
}

std::optional<std::string> pictureFileAsPcx(std::string_view path, bool dither,
                                            std::string& error) {
  const std::optional<pc::RgbPicture> picture = readPictureFile(path, error);
  if (!picture) return std::nullopt;
  return encodePcx(toReaderColours(*picture, dither));
}

}  // namespace nuvrabook
