// pcx2png: a picture decoded by the reader's own PCX decoder, written as PNG
// or binary PPM in the program's default palette.

#include <memory>
#include <string>
#include <vector>

#include "graphics/image.h"
#include "graphics/palette.h"
#include "graphics/pcx.h"
#include "platform/png_writer.h"
#include "platform/stream.h"
#include "tools/host_files.h"
#include "tools/nuvrabook_commands.h"
#include "tools/nuvrabook_constants.h"

namespace nuvrabook {
namespace {

constexpr std::string_view kPpmExtension = ".ppm";
constexpr int kPpmMaxLevel = 255;

struct ImageDeleter {
  void operator()(Image* image) const { freeImage(image); }
};

// A 6-bit DAC level widened to 8 bits, as the display shows it.
uint32_t widenLevel(uint8_t level) {
  return static_cast<uint32_t>(level << 2 | level >> 4);
}

uint32_t defaultPaletteColour(Color pixel) {
  const pc::DacEntry& c = DefaultPalette[pixel & 0x0F].color;
  return widenLevel(c.red) << 16 | widenLevel(c.green) << 8 | widenLevel(c.blue);
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  const std::string_view tail = text.substr(text.size() - suffix.size());
  for (size_t i = 0; i < suffix.size(); ++i) {
    const char c =
        tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
    if (c != suffix[i]) return false;
  }
  return true;
}

std::string ppmBytes(const std::vector<uint32_t>& pixels, int width, int height) {
  std::string out = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n" +
                    std::to_string(kPpmMaxLevel) + "\n";
  out.reserve(out.size() + pixels.size() * 3);
  for (const uint32_t p : pixels) {
    out.push_back(static_cast<char>(p >> 16 & 0xFF));
    out.push_back(static_cast<char>(p >> 8 & 0xFF));
    out.push_back(static_cast<char>(p & 0xFF));
  }
  return out;
}

int runPcx2png(ToolArgs args, ToolIo& io) {
  if (args.size() != 2)
    return reportUsage(io, pcx2pngCommand, "needs a picture and an output file");
  const std::string& input = args[0];
  const std::string& output = args[1];
  const std::unique_ptr<pc::FileWindowStream> stream = pc::openFileStream(input);
  if (!stream) return reportError(io, pcx2pngCommand.name, input + ": cannot be opened");
  const std::unique_ptr<Image, ImageDeleter> image(loadPcx(*stream));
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
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      pixels[static_cast<size_t>(y) * width + x] =
          defaultPaletteColour(imagePixel(image.get(), x, y));
  }
  const bool written = endsWithIgnoringCase(output, kPpmExtension)
                           ? writeWholeFile(output, ppmBytes(pixels, width, height))
                           : pc::writePng(output, pixels.data(), width, height);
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
