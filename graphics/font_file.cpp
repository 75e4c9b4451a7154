#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "graphics/font.h"
#include "platform/dos_files.h"

namespace vistel {

namespace fl = font_layout;

Font* loadFontFile(const char* name) {
  if (name == nullptr) return nullptr;
  // DOS names are short: the name and the added extension fit a fixed buffer.
  constexpr char kExtension[] = ".vft";
  char path[fl::kMaxFontPath + sizeof kExtension];
  const size_t length = strnlen(name, fl::kMaxFontPath + 1);
  if (length > fl::kMaxFontPath) return nullptr;
  std::memcpy(path, name, length + 1);
  if (std::memchr(name, '.', length) == nullptr)
    std::memcpy(path + length, kExtension, sizeof kExtension);
  auto file = pc::DosFile::open(std::string_view(path), pc::OpenMode::Read);
  if (!file) return nullptr;
  const uint32_t size = file->length();
  Font* font = nullptr;
  if (size >= static_cast<uint32_t>(fl::kHeaderSize) && size <= fl::kMaxFontFileSize) {
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[size]);
    if (block && file->read(block.get(), size) == static_cast<int32_t>(size) &&
        isValidFont(block.get(), size)) {
      font = reinterpret_cast<Font*>(block.release());
    }
  }
  file->close();
  return font;
}

void freeFont(Font* font) {
  delete[] reinterpret_cast<uint8_t*>(font);
}

}  // namespace vistel
