#include <memory>
#include <new>
#include <string>

#include "graphics/font.h"
#include "platform/dos_files.h"

namespace fl = font_layout;

Font* loadFontFile(const char* name) {
  if (name == nullptr) return nullptr;
  std::string path(name);
  if (path.find('.') == std::string::npos) path += ".vft";
  auto file = pc::DosFile::open(path, pc::OpenMode::Read);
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
