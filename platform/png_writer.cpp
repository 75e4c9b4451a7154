/*
 * Writes 32-bit pixels as an RGB PNG through libpng's row interface, and does the same for the
 * machine's current screen once it is converted to such pixels. One row buffer is refilled and
 * handed to libpng for each line, so the picture is never copied whole. Errors inside libpng jump
 * back into writePng, which frees the libpng structures and returns false.
 */
#include "platform/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/frame_converter.h"
#include "platform/machine.h"

namespace pc {
namespace {

constexpr int kBitDepth = 8;
constexpr int kBytesPerPixel = 3;

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

// libpng's own handlers print to standard error; the caller reports the
// failure in its words.
void failQuietly(png_structp png, png_const_charp) {
  // libpng does not allow an error handler to return; this lands in the setjmp of writePng, which
  // then returns false.
  png_longjmp(png, 1);
}
void warnQuietly(png_structp, png_const_charp) {}

}  // namespace

bool writePng(const std::string& hostPath, const uint32_t* pixels, int width, int height) {
  if (!pixels || width <= 0 || height <= 0) return false;
  std::unique_ptr<FILE, FileCloser> file(std::fopen(hostPath.c_str(), "wb"));
  if (!file) return false;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &failQuietly, &warnQuietly);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Made before the setjmp, so it and the file are still destroyed normally when an error jumps
  // back.
  std::vector<uint8_t> row(static_cast<size_t>(width) * kBytesPerPixel);
  // libpng reports errors by longjmp; nothing with a destructor is made
  // between here and the end of the writing.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
               kBitDepth, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const uint32_t* src = pixels + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      // The top byte of a pixel is dropped: 0x00123456 is stored as 0x12, 0x34, 0x56.
      row[x * 3] = static_cast<uint8_t>(src[x] >> 16);
      row[x * 3 + 1] = static_cast<uint8_t>(src[x] >> 8);
      row[x * 3 + 2] = static_cast<uint8_t>(src[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The closer ignores what fclose returns, so buffered bytes are flushed here, where a failure
  // such as a full disk can still reach the caller.
  return std::fflush(file.get()) == 0;
}

bool writeScreenPng(const std::string& hostPath) {
  std::vector<uint32_t> frame(ScreenMemory::kWidth * ScreenMemory::kHeight);
  convertFrame(machine().video(), frame.data());
  return writePng(hostPath, frame.data(), ScreenMemory::kWidth, ScreenMemory::kHeight);
}

}  // namespace pc
