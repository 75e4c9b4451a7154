#include "graphics/pcx.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "graphics/palette.h"
#include "platform/byte_order.h"

namespace vistel {
namespace {

constexpr uint32_t kHeaderSize = 128;
constexpr uint32_t kXminOffset = 4;
constexpr uint32_t kYminOffset = 6;
constexpr uint32_t kXmaxOffset = 8;
constexpr uint32_t kYmaxOffset = 10;
constexpr uint32_t kBytesPerLineOffset = 66;
// Header fields the decoder does not use, read only to say that a picture is
// not what it decodes.
constexpr uint32_t kVersionOffset = 1;
constexpr uint32_t kBitsPerPixelOffset = 3;
constexpr uint32_t kPaletteOffset = 16;
constexpr uint32_t kPaletteBytes = 48;
constexpr uint32_t kPlanesOffset = 65;
constexpr uint8_t kDecodedPlanes = 4;
constexpr uint8_t kDecodedBits = 1;
// 6-bit DAC levels as the file's 8-bit ones; a file's level may be off by
// this much and still be the same colour.
constexpr int kLevelShift = 2;
constexpr int kLevelTolerance = 12;

constexpr uint8_t kRunMarker = 0xC0;  // bytes at or above it start a run
constexpr uint8_t kRunCountMask = 0x3F;
constexpr uint8_t kPastEndByte = 0xFF;
// Rows the file lacks a byte for are shown white, like a file cut short.
constexpr uint8_t kMissingByte = 0xFF;
constexpr int32_t kMaxCoordinateSpan = INT16_MAX;  // a Rect edge is 16-bit

int16_t readWord(const uint8_t* header, uint32_t offset) {
  return static_cast<int16_t>(pc::readLe16(header + offset));
}

// The stream read in blocks; past its end every byte is 0xFF.
class PcxBytes {
 public:
  explicit PcxBytes(pc::Stream& stream) : stream_(stream) {}

  uint8_t next() {
    if (position_ == length_) refill();
    return buffer_[position_++];
  }
  // True once every byte still to come is a past-end 0xFF.
  bool exhausted() const { return ended_ && position_ >= dataLength_; }
  // True once a byte past the end of the stream has been read.
  bool ranPastEnd() const { return ended_ && position_ > dataLength_; }

 private:
  void refill() {
    const uint32_t got = ended_ ? 0 : stream_.read(buffer_.data(), kBlockSize);
    if (got < kBlockSize) {
      ended_ = true;
      std::memset(buffer_.data() + got, kPastEndByte, kBlockSize - got);
    }
    dataLength_ = got;
    position_ = 0;
    length_ = kBlockSize;
  }

  static constexpr uint32_t kBlockSize = 4096;
  pc::Stream& stream_;
  std::array<uint8_t, kBlockSize> buffer_{};
  uint32_t position_ = 0;
  uint32_t length_ = 0;
  uint32_t dataLength_ = 0;  // bytes of buffer_ that came from the stream
  bool ended_ = false;
};

// One plane row being filled: `bytesPerLine` bytes come from the file, of which
// only the first `stored` fit the Image's plane row and are kept.
struct PlaneRow {
  uint8_t* dest;
  int32_t written;
  int32_t stored;

  void fill(uint8_t value, int32_t count) {
    const int32_t keep = std::clamp(stored - written, 0, count);
    if (keep > 0) std::memset(dest + written, value, static_cast<size_t>(keep));
    written += count;
  }
};

// Decodes one scan line. A run may go on from one plane into the next; what
// is left of it after the last plane is dropped.
void decodeScanLine(PcxBytes& in, uint8_t* row, const ImageLayout& layout, int32_t bytesPerLine,
                    int32_t pixelBytes) {
  const int32_t stored = std::min(bytesPerLine, layout.planeRowBytes);
  int32_t pending = 0;
  uint8_t runValue = 0;
  for (int p = 0; p < layout.planes; ++p) {
    PlaneRow plane{row + p * layout.planeRowBytes, 0, stored};
    if (pending > 0) {
      const int32_t count = std::min(pending, bytesPerLine);
      plane.fill(runValue, count);
      pending -= count;
    }
    while (plane.written < bytesPerLine) {
      const uint8_t b = in.next();
      if (b < kRunMarker) {
        if (plane.written < stored) plane.dest[plane.written] = b;
        ++plane.written;
        continue;
      }
      runValue = in.next();
      const int32_t count = b & kRunCountMask;
      const int32_t now = std::min(count, bytesPerLine - plane.written);
      plane.fill(runValue, now);
      pending = count - now;
    }
    // A file whose lines are shorter than the picture leaves the rest white;
    // the padding byte of an odd line is left as it is.
    if (stored < pixelBytes) {
      std::memset(plane.dest + stored, kMissingByte, static_cast<size_t>(pixelBytes - stored));
    }
  }
}

// The scan lines after the end of the file: there every byte reads as 0xFF,
// so each line would decode as runs of 0xFF over its BytesPerLine bytes a
// plane. Their result is written at once instead, because a short file may
// claim lines of 65535 bytes.
void fillPastEnd(uint8_t* row, int32_t rows, const ImageLayout& layout, int32_t bytesPerLine,
                 int32_t pixelBytes) {
  const int32_t written = std::max(std::min(bytesPerLine, layout.planeRowBytes), pixelBytes);
  for (int32_t y = 0; y < rows; ++y, row += layout.rowBytes())
    for (int p = 0; p < layout.planes; ++p)
      std::memset(row + p * layout.planeRowBytes, kPastEndByte, static_cast<size_t>(written));
}

bool sameLevel(uint8_t fileLevel, uint8_t dacLevel) {
  const int wide = dacLevel << kLevelShift | dacLevel >> (6 - kLevelShift);
  const int d = int{fileLevel} - wide;
  return d <= kLevelTolerance && d >= -kLevelTolerance;
}

// Whether the header's 16 colours are the program's, pixel value by pixel
// value. A version-3 file and a palette of zeros give no colours of their own.
bool hasProgramPalette(const uint8_t* header) {
  if (header[kVersionOffset] == kSwappedPlanesVersion) return true;
  const uint8_t* palette = header + kPaletteOffset;
  if (std::all_of(palette, palette + kPaletteBytes, [](uint8_t b) { return b == 0; })) return true;
  for (unsigned v = 0; v < DefaultPalette.size(); ++v) {
    const pc::DacEntry& c = DefaultPalette[v].color;
    const uint8_t* p = header + kPaletteOffset + 3 * v;
    if (!sameLevel(p[0], c.red) || !sameLevel(p[1], c.green) || !sameLevel(p[2], c.blue))
      return false;
  }
  return true;
}

// What in the header the decoder reads otherwise than the file means.
pc::Fault headerDeparture(const uint8_t* header) {
  if (header[kPlanesOffset] != kDecodedPlanes)
    return pc::makeFault(pc::FaultCode::PictureNotFourPlanes, kPlanesOffset);
  if (header[kBitsPerPixelOffset] != kDecodedBits)
    return pc::makeFault(pc::FaultCode::PictureNotOneBit, kBitsPerPixelOffset);
  if (!hasProgramPalette(header))
    return pc::makeFault(pc::FaultCode::PictureOtherPalette, kPaletteOffset);
  return pc::Fault{};
}

}  // namespace

Image* loadPcx(pc::Stream& stream) {
  pc::Fault ignored;
  return loadPcx(stream, ignored);
}

Image* loadPcx(pc::Stream& stream, pc::Fault& fault) {
  const uint32_t start = stream.tell();
  uint8_t header[kHeaderSize];
  if (stream.read(header, kHeaderSize) != kHeaderSize || stream.error()) {
    fault = pc::makeFault(pc::FaultCode::PictureHeaderShort, 0);
    return nullptr;
  }

  const int32_t width = int32_t{readWord(header, kXmaxOffset)} - readWord(header, kXminOffset) + 1;
  const int32_t height = int32_t{readWord(header, kYmaxOffset)} - readWord(header, kYminOffset) + 1;
  if (width <= 0 || height <= 0 || width > kMaxCoordinateSpan || height > kMaxCoordinateSpan) {
    fault = pc::makeFault(pc::FaultCode::PictureBadSize, kXminOffset);
    return nullptr;
  }
  const Rect r = makeRect(0, 0, width, height);
  Image* image = allocImage(r);
  if (image == nullptr) {
    fault = pc::makeFault(pc::FaultCode::PictureNoMemory, kXminOffset);
    return nullptr;
  }
  fault = headerDeparture(header);

  const ImageLayout layout = imageLayout(r);
  // Bytes holding pixels of a plane row; the rest of it is the padding byte.
  const int32_t pixelBytes = layout.planes == kPlanarImagePlanes ? ((width - 1) >> 3) + 1 : width;
  const int32_t bytesPerLine = static_cast<uint16_t>(readWord(header, kBytesPerLineOffset));
  PcxBytes in(stream);
  uint8_t* row = imageRows(image);
  for (int32_t y = 0; y < height; ++y, row += layout.rowBytes()) {
    if (in.exhausted()) {
      fillPastEnd(row, height - y, layout, bytesPerLine, pixelBytes);
      if (fault.ok()) fault = pc::makeFault(pc::FaultCode::PictureCutShort, stream.tell() - start);
      break;
    }
    decodeScanLine(in, row, layout, bytesPerLine, pixelBytes);
  }
  if (fault.ok() && in.ranPastEnd())
    fault = pc::makeFault(pc::FaultCode::PictureCutShort, stream.tell() - start);
  return image;
}

}  // namespace vistel
