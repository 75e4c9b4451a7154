/*
 * Loads a font file into one heap block and hands it out as a Font once isValidFont accepts it.
 * The fault starts as FontUnreadable, is narrowed when the size or layout is wrong, and is cleared
 * on success.
 */
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "graphics/font.h"
#include "platform/dos_files.h"

namespace vistel {

namespace fl = font_layout;

Font* loadFontFile(const char* name) {
  pc::Fault ignored;
  return loadFontFile(name, ignored);
}

Font* loadFontFile(const char* name, pc::Fault& fault) {
  fault = pc::makeFault(pc::FaultCode::FontUnreadable);
  if (name == nullptr) return nullptr;
  fault.member = name;
  // DOS names are short: the name and the added extension fit a fixed buffer.
  constexpr char kExtension[] = ".vft";
  char path[fl::kMaxFontPath + sizeof kExtension];
  // Looks one character past the limit, so a name that is too long is told from one that just
  // fits.
  const size_t length = strnlen(name, fl::kMaxFontPath + 1);
  if (length > fl::kMaxFontPath) return nullptr;
  std::memcpy(path, name, length + 1);
  // A '.' anywhere in the name, even in a directory part, keeps the extension from being added.
  if (std::memchr(name, '.', length) == nullptr)
    std::memcpy(path + length, kExtension, sizeof kExtension);
  auto file = pc::DosFile::open(std::string_view(path), pc::OpenMode::Read);
  if (!file) return nullptr;
  fault.member = path;
  const uint32_t size = file->length();
  Font* font = nullptr;
  if (size < static_cast<uint32_t>(fl::kHeaderSize) || size > fl::kMaxFontFileSize) {
    fault.code = pc::FaultCode::FontBadSize;
    fault.offset = size;
  } else {
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[size]);
    // A failed allocation or a short read leaves the fault at FontUnreadable.
    if (block && file->read(block.get(), size) == static_cast<int32_t>(size)) {
      if (isValidFont(block.get(), size)) {
        font = reinterpret_cast<Font*>(block.release());
        fault = pc::Fault{};
      } else {
        fault.code = pc::FaultCode::FontBadLayout;
        fault.offset = 0;
      }
    }
  }
  file->close();
  return font;
}

void freeFont(Font* font) {
  // The block was allocated as a uint8_t array and must be released as one.
  delete[] reinterpret_cast<uint8_t*>(font);
}

}  // namespace vistel
