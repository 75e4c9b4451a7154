/*
 * Checks that a block of bytes is a usable Font and gives access to the fonts built into the
 * program. A Font is a view laid directly over its bytes, so nothing is converted or copied. Its
 * accessors and glyph lookups do no bounds checks of their own and rely on the layout that
 * isValidFont tests. That makes the check necessary before bytes from outside are used as a Font.
 */
#include "graphics/font.h"

#include <cstring>

#include "platform/byte_order.h"

namespace vistel {

// Generated from assets/fonts/*.bdf by bdf2vft.
extern const uint8_t kSysVga14FontBytes[];
extern const uint32_t kSysVga14FontSize;
extern const uint8_t kDosVgaFontBytes[];
extern const uint32_t kDosVgaFontSize;
extern const uint8_t kSysVga28FontBytes[];
extern const uint32_t kSysVga28FontSize;
extern const uint8_t kStdArrowFontBytes[];
extern const uint32_t kStdArrowFontSize;
extern const uint8_t kBarIconFontBytes[];
extern const uint32_t kBarIconFontSize;
extern const uint8_t kLogoFontBytes[];
extern const uint32_t kLogoFontSize;

namespace fl = font_layout;

std::string_view Font::name() const {
  // The name may fill its whole field without a terminating zero, hence the bounded length.
  const char* text = reinterpret_cast<const char*>(bytes() + fl::kNameOffset);
  return std::string_view(text, strnlen(text, fl::kNameSize));
}

namespace {

int16_t readField(const uint8_t* data, int offset) {
  return static_cast<int16_t>(pc::readLe16(data + offset));
}

bool fits(size_t offset, size_t length, size_t size) {
  // Written as a subtraction because offset + length could overflow and seem to fit.
  return offset <= size && length <= size - offset;
}

// Every column of the table must rise and stay within the strip's width, so
// that a glyph's width is never negative and never reaches past a row.
bool glyphColumnsFit(const uint8_t* table, int entries, int32_t stripColumns) {
  // Starting at 0 also rejects a negative first column. Equal neighbours pass and give a glyph of
  // width 0.
  int32_t previous = 0;
  for (int i = 0; i < entries; ++i) {
    const int32_t column = readField(table, i * fl::kEntrySize + fl::kEntryColumn);
    if (column < previous || column > stripColumns) return false;
    previous = column;
  }
  return true;
}

}  // namespace

bool isValidFont(const uint8_t* data, size_t size) {
  if (data == nullptr || size < static_cast<size_t>(fl::kHeaderSize)) return false;
  const int16_t first = readField(data, fl::kFirstCharOffset);
  const int16_t last = readField(data, fl::kLastCharOffset);
  const int16_t defaultChar = readField(data, fl::kDefaultCharOffset);
  const int16_t height = readField(data, fl::kHeightOffset);
  const int16_t rowBytes = readField(data, fl::kRowBytesOffset);
  const int16_t tableOffset = readField(data, fl::kGlyphTableOffsetOffset);
  const int16_t bitmapOffset = readField(data, fl::kBitmapOffsetOffset);
  if (first < 0 || last > 255 || first > last) return false;
  // glyphFor falls back to defaultChar without another range check, so it must have an entry of
  // its own.
  if (defaultChar < first || defaultChar > last) return false;
  // Signs are tested before the casts below: a height and rowBytes of -1 each would multiply to 1
  // as size_t.
  if (height < 0 || rowBytes < 0 || tableOffset < fl::kHeaderSize || bitmapOffset < 0) {
    return false;
  }
  // One entry per code plus the closing one: codes 32 to 126 need 96 entries, or 384 bytes.
  const int entries = last - first + 2;
  if (!fits(static_cast<size_t>(tableOffset), static_cast<size_t>(entries) * fl::kEntrySize,
            size)) {
    return false;
  }
  if (!fits(static_cast<size_t>(bitmapOffset),
            static_cast<size_t>(height) * static_cast<size_t>(rowBytes), size)) {
    return false;
  }
  // Reads the table, so it has to come after the test that the table lies inside the block.
  return glyphColumnsFit(data + tableOffset, entries, int32_t{rowBytes} * 8);
}

// Points into constant data that was not allocated, so it must not be passed to freeFont.
const Font* sysVga14Font() {
  return reinterpret_cast<const Font*>(kSysVga14FontBytes);
}
const Font* dosVgaFont() {
  return reinterpret_cast<const Font*>(kDosVgaFontBytes);
}
const Font* sysVga28Font() {
  return reinterpret_cast<const Font*>(kSysVga28FontBytes);
}
const Font* stdArrowFont() {
  return reinterpret_cast<const Font*>(kStdArrowFontBytes);
}
const Font* barIconFont() {
  return reinterpret_cast<const Font*>(kBarIconFontBytes);
}
const Font* logoFont() {
  return reinterpret_cast<const Font*>(kLogoFontBytes);
}

BuiltinFontBytes builtinFontBytes(const Font* font) {
  const BuiltinFontBytes all[] = {
      {kSysVga14FontBytes, kSysVga14FontSize}, {kDosVgaFontBytes, kDosVgaFontSize},
      {kSysVga28FontBytes, kSysVga28FontSize}, {kStdArrowFontBytes, kStdArrowFontSize},
      {kBarIconFontBytes, kBarIconFontSize},   {kLogoFontBytes, kLogoFontSize}};
  for (const auto& b : all) {
    if (reinterpret_cast<const uint8_t*>(font) == b.data) return b;
  }
  // Reached for null and for a font loaded from a file.
  return {nullptr, 0};
}

}  // namespace vistel
