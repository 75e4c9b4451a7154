#pragma once

#include "platform/book_fault.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/byte_order.h"

namespace vistel {

// A Font is one block of bytes, the same as the contents of a ".vft" file:
// a 44-byte header, a glyph table of 4-byte entries (one per code from
// firstChar to lastChar and one more that ends the last glyph) and a one-bit
// strip holding every glyph side by side. All 16-bit fields are
// little-endian signed.
namespace font_layout {
inline constexpr int kNameOffset = 0;
inline constexpr int kNameSize = 20;
inline constexpr int kFirstCharOffset = 20;
inline constexpr int kLastCharOffset = 22;
inline constexpr int kDefaultCharOffset = 24;
inline constexpr int kReserved1Offset = 26;
inline constexpr int kReserved2Offset = 28;
inline constexpr int kHeightOffset = 30;
inline constexpr int kAscentOffset = 32;
inline constexpr int kDescentOffset = 34;
inline constexpr int kLeadingOffset = 36;
inline constexpr int kRowBytesOffset = 38;
inline constexpr int kGlyphTableOffsetOffset = 40;
inline constexpr int kBitmapOffsetOffset = 42;
inline constexpr int kHeaderSize = 44;

inline constexpr int kEntrySize = 4;
inline constexpr int kEntryAdvance = 0;
inline constexpr int kEntryLeftOffset = 1;
inline constexpr int kEntryColumn = 2;

// A code the font does not draw: advance and leftOffset 255, width 0.
inline constexpr uint8_t kMissingGlyph = 255;

// Loaded files above this size are refused before anything is allocated.
inline constexpr uint32_t kMaxFontFileSize = 1u << 20;
// Longest file name loadFontFile takes, before ".vft" is added.
inline constexpr size_t kMaxFontPath = 260;
}  // namespace font_layout

struct GlyphEntry {
  uint8_t advance = 0;
  uint8_t leftOffset = 0;
  int16_t column = 0;  // first column in the strip
  int16_t width = 0;   // next entry's column minus this one's
};

struct Font {
  uint8_t header[font_layout::kHeaderSize];
  // The glyph table and the strip follow inside the same block.

  const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(this); }
  int16_t field(int offset) const { return static_cast<int16_t>(pc::readLe16(bytes() + offset)); }

  std::string_view name() const;
  int16_t firstChar() const { return field(font_layout::kFirstCharOffset); }
  int16_t lastChar() const { return field(font_layout::kLastCharOffset); }
  int16_t defaultChar() const { return field(font_layout::kDefaultCharOffset); }
  int16_t height() const { return field(font_layout::kHeightOffset); }
  int16_t ascent() const { return field(font_layout::kAscentOffset); }
  int16_t descent() const { return field(font_layout::kDescentOffset); }
  int16_t leading() const { return field(font_layout::kLeadingOffset); }
  int16_t rowBytes() const { return field(font_layout::kRowBytesOffset); }
  int16_t glyphTableOffset() const { return field(font_layout::kGlyphTableOffsetOffset); }
  int16_t bitmapOffset() const { return field(font_layout::kBitmapOffsetOffset); }

  // Entry number index of the table (0 is firstChar). Inline: drawing and
  // measuring text call it for every character.
  GlyphEntry entry(int index) const {
    namespace fl = font_layout;
    const uint8_t* e = bytes() + static_cast<uint16_t>(glyphTableOffset()) + index * fl::kEntrySize;
    GlyphEntry g;
    g.advance = e[fl::kEntryAdvance];
    g.leftOffset = e[fl::kEntryLeftOffset];
    g.column = static_cast<int16_t>(pc::readLe16(e + fl::kEntryColumn));
    const uint8_t* next = e + fl::kEntrySize;
    const auto nextColumn = static_cast<int16_t>(pc::readLe16(next + fl::kEntryColumn));
    g.width = static_cast<int16_t>(nextColumn - g.column);
    return g;
  }
  // The entry drawn for a character code: defaultChar's when the code has none.
  GlyphEntry glyphFor(uint8_t code) const {
    int c = code;
    if (c < firstChar() || c > lastChar()) c = defaultChar();
    return entry(c - firstChar());
  }
  bool isMissing(uint8_t code) const {
    return code >= firstChar() && code <= lastChar() &&
           entry(code - firstChar()).advance == font_layout::kMissingGlyph &&
           entry(code - firstChar()).leftOffset == font_layout::kMissingGlyph;
  }
  const uint8_t* strip() const { return bytes() + static_cast<uint16_t>(bitmapOffset()); }
};

// True when size bytes hold a Font every drawing operation can use without
// reading outside them: header, table and strip inside the block, codes in
// 0..255 with defaultChar among them, glyph columns rising and inside the strip.
bool isValidFont(const uint8_t* data, size_t size);

// Reads a ".vft" file (the extension is added when the name has no '.') into
// one new block. Null when the file cannot be opened or read whole, is larger
// than kMaxFontFileSize, or does not hold a valid Font. Free with freeFont.
Font* loadFontFile(const char* name);
// The same with why there is no font: FontUnreadable (no such file, or the
// read came up short), FontBadSize, FontBadLayout (fields that point outside
// the file).
Font* loadFontFile(const char* name, pc::Fault& fault);
void freeFont(Font* font);

// The built-in fonts.
const Font* sysVga14Font();  // "sys vga 14", the window system's default font
const Font* dosVgaFont();    // "DOS VGA", 8 x 16 fixed pitch
const Font* sysVga28Font();  // the 28-pixel font, also named "sys vga 14"
const Font* stdArrowFont();  // "StdArrow", the mouse cursor
const Font* barIconFont();   // "Untitled", the reader's bar-button icons
const Font* logoFont();      // the About button's logo

// The block and size of a built-in font, as generated from its BDF source.
struct BuiltinFontBytes {
  const uint8_t* data;
  uint32_t size;
};
BuiltinFontBytes builtinFontBytes(const Font* font);

}  // namespace vistel
