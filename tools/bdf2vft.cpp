// bdf2vft: turns one of our BDF font sources into the bytes of a Font (the
// ".vft" layout) and writes them as a C++ source for the graphics library,
// and optionally as a .vft file.
//
//   bdf2vft <input.bdf> <output.cpp> <symbol> [<output.vft>]
//
// The BDF is indexed by the character code the Font uses. Besides
// FONT_ASCENT and FONT_DESCENT it carries the Font's own header values as
// properties: VFT_NAME, VFT_FIRST_CHAR, VFT_LAST_CHAR, VFT_DEFAULT_CHAR,
// VFT_LEADING, VFT_ROW_BYTES and VFT_RESERVED. Glyphs are laid out in the strip
// in code order; codes with no glyph get missing-glyph entries.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/font.h"
#include "platform/ascii.h"
#include "platform/byte_order.h"

namespace bdf2vft {

namespace fl = vistel::font_layout;

namespace {

struct BdfGlyph {
  int advance = 0;
  int width = 0;
  int height = 0;
  int xOffset = 0;
  int yOffset = 0;
  std::vector<std::vector<bool>> rows;  // height rows of width bits
};

struct BdfFont {
  std::map<std::string, std::string> properties;
  std::map<int, BdfGlyph> glyphs;
};

struct ParseError {
  int line;
  std::string what;
};

std::string unquote(const std::string& v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
  return v;
}

std::optional<ParseError> parseBitmapRow(const std::string& hex, BdfGlyph& g, int lineNo) {
  std::vector<bool> bits(static_cast<size_t>(g.width), false);
  if (hex.size() < static_cast<size_t>((g.width + 7) / 8 * 2)) {
    return ParseError{lineNo, "bitmap row shorter than the glyph width"};
  }
  for (int c = 0; c < g.width; ++c) {
    const char ch = hex[static_cast<size_t>(c / 4)];
    const int nibble = pc::asciiHexValue(ch);
    if (nibble < 0) return ParseError{lineNo, "bad hex digit in bitmap"};
    bits[static_cast<size_t>(c)] = (nibble >> (3 - c % 4)) & 1;
  }
  g.rows.push_back(std::move(bits));
  return std::nullopt;
}

std::optional<ParseError> parseBdf(std::istream& in, BdfFont& font) {
  std::string line;
  int lineNo = 0;
  bool inProperties = false;
  bool inBitmap = false;
  int encoding = -1;
  BdfGlyph glyph;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key.empty() || key == "COMMENT") continue;
    std::string rest;
    std::getline(words >> std::ws, rest);
    if (inProperties) {
      if (key == "ENDPROPERTIES") {
        inProperties = false;
      } else {
        font.properties[key] = unquote(rest);
      }
    } else if (inBitmap) {
      if (key == "ENDCHAR") {
        inBitmap = false;
        if (static_cast<int>(glyph.rows.size()) != glyph.height) {
          return ParseError{lineNo, "bitmap row count differs from BBX height"};
        }
        if (encoding < 0) return ParseError{lineNo, "glyph without ENCODING"};
        if (!font.glyphs.emplace(encoding, glyph).second) {
          return ParseError{lineNo, "code " + std::to_string(encoding) + " defined twice"};
        }
      } else if (auto err = parseBitmapRow(key, glyph, lineNo)) {
        return err;
      }
    } else if (key == "STARTPROPERTIES") {
      inProperties = true;
    } else if (key == "STARTCHAR") {
      glyph = BdfGlyph{};
      encoding = -1;
    } else if (key == "ENCODING") {
      encoding = std::stoi(rest);
    } else if (key == "DWIDTH") {
      glyph.advance = std::stoi(rest);
    } else if (key == "BBX") {
      std::istringstream bbx(rest);
      if (!(bbx >> glyph.width >> glyph.height >> glyph.xOffset >> glyph.yOffset)) {
        return ParseError{lineNo, "bad BBX"};
      }
    } else if (key == "BITMAP") {
      inBitmap = true;
    }
  }
  if (inBitmap || inProperties) return ParseError{lineNo, "unexpected end of file"};
  return std::nullopt;
}

int intProperty(const BdfFont& font, const std::string& name) {
  auto it = font.properties.find(name);
  if (it == font.properties.end()) throw std::runtime_error("missing property " + name);
  return std::stoi(it->second);
}

void put16(std::vector<uint8_t>& out, size_t offset, int value) {
  pc::writeLe16(out.data() + offset, static_cast<uint16_t>(value));
}

// Builds the Font bytes; throws std::runtime_error on a source that does not fit.
std::vector<uint8_t> buildFont(const BdfFont& font) {
  const int ascent = intProperty(font, "FONT_ASCENT");
  const int descent = intProperty(font, "FONT_DESCENT");
  const int height = ascent + descent;
  const int first = intProperty(font, "VFT_FIRST_CHAR");
  const int last = intProperty(font, "VFT_LAST_CHAR");
  const int defaultChar = intProperty(font, "VFT_DEFAULT_CHAR");
  const int rowBytes = intProperty(font, "VFT_ROW_BYTES");
  const std::string name = font.properties.count("VFT_NAME") ? font.properties.at("VFT_NAME") : "";
  if (name.size() >= static_cast<size_t>(fl::kNameSize)) throw std::runtime_error("name too long");
  if (first < 0 || last > 255 || first > last) throw std::runtime_error("bad code range");
  if (defaultChar < first || defaultChar > last) throw std::runtime_error("bad default code");

  const int entries = last - first + 2;
  const int tableOffset = fl::kHeaderSize;
  const int bitmapOffset = tableOffset + entries * fl::kEntrySize;
  std::vector<uint8_t> out(static_cast<size_t>(bitmapOffset + height * rowBytes), 0);
  for (size_t i = 0; i < name.size(); ++i)
    out[fl::kNameOffset + i] = static_cast<uint8_t>(name[i]);
  put16(out, fl::kFirstCharOffset, first);
  put16(out, fl::kLastCharOffset, last);
  put16(out, fl::kDefaultCharOffset, defaultChar);
  put16(out, fl::kReserved2Offset, intProperty(font, "VFT_RESERVED"));
  put16(out, fl::kHeightOffset, height);
  put16(out, fl::kAscentOffset, ascent);
  put16(out, fl::kDescentOffset, descent);
  put16(out, fl::kLeadingOffset, intProperty(font, "VFT_LEADING"));
  put16(out, fl::kRowBytesOffset, rowBytes);
  put16(out, fl::kGlyphTableOffsetOffset, tableOffset);
  put16(out, fl::kBitmapOffsetOffset, bitmapOffset);

  for (const auto& [code, g] : font.glyphs) {
    if (code < first || code > last) {
      throw std::runtime_error("code " + std::to_string(code) + " outside the font's range");
    }
  }
  int column = 0;
  for (int code = first; code <= last; ++code) {
    const size_t entry = static_cast<size_t>(tableOffset + (code - first) * fl::kEntrySize);
    put16(out, entry + fl::kEntryColumn, column);
    auto it = font.glyphs.find(code);
    if (it == font.glyphs.end()) {
      out[entry + fl::kEntryAdvance] = fl::kMissingGlyph;
      out[entry + fl::kEntryLeftOffset] = fl::kMissingGlyph;
      continue;
    }
    const BdfGlyph& g = it->second;
    const std::string where = "code " + std::to_string(code) + ": ";
    if (g.advance < 0 || g.advance > 255 || g.xOffset < 0 || g.xOffset > 255) {
      throw std::runtime_error(where + "advance and x offset must be 0..255");
    }
    // BBX's y offset is the bottom row's distance above the baseline.
    const int topRow = ascent - (g.yOffset + g.height);
    if (g.height > 0 && (topRow < 0 || topRow + g.height > height)) {
      throw std::runtime_error(where + "rows outside the font's height");
    }
    if (column + g.width > rowBytes * 8) throw std::runtime_error(where + "strip too narrow");
    out[entry + fl::kEntryAdvance] = static_cast<uint8_t>(g.advance);
    out[entry + fl::kEntryLeftOffset] = static_cast<uint8_t>(g.xOffset);
    for (int r = 0; r < g.height; ++r) {
      for (int c = 0; c < g.width; ++c) {
        if (!g.rows[static_cast<size_t>(r)][static_cast<size_t>(c)]) continue;
        const int x = column + c;
        out[static_cast<size_t>(bitmapOffset + (topRow + r) * rowBytes + x / 8)] |=
            static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
    column += g.width;
  }
  const size_t end = static_cast<size_t>(tableOffset + (last - first + 1) * fl::kEntrySize);
  out[end + fl::kEntryAdvance] = fl::kMissingGlyph;
  out[end + fl::kEntryLeftOffset] = fl::kMissingGlyph;
  put16(out, end + fl::kEntryColumn, column);
  return out;
}

bool writeSource(const std::string& path, const std::string& symbol, const std::string& source,
                 const std::vector<uint8_t>& bytes) {
  std::ofstream out(path);
  out << "// Generated by bdf2vft from " << source << ". Do not edit.\n"
      << "#include <cstdint>\n\n"
      << "namespace vistel {\n\n"
      << "extern const uint8_t " << symbol << "Bytes[];\n"
      << "extern const uint32_t " << symbol << "Size;\n\n"
      << "const uint8_t " << symbol << "Bytes[] = {";
  for (size_t i = 0; i < bytes.size(); ++i) {
    out << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(bytes[i]) << ",";
  }
  out << "\n};\nconst uint32_t " << symbol << "Size = sizeof(" << symbol << "Bytes);\n\n"
      << "}  // namespace vistel\n";
  return static_cast<bool>(out);
}

bool writeBinary(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int run(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::cerr << "usage: bdf2vft <input.bdf> <output.cpp> <symbol> [<output.vft>]\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "bdf2vft: cannot open " << argv[1] << "\n";
    return 1;
  }
  try {
    BdfFont font;
    if (auto err = parseBdf(in, font)) {
      std::cerr << argv[1] << ":" << err->line << ": " << err->what << "\n";
      return 1;
    }
    const std::vector<uint8_t> bytes = buildFont(font);
    if (!writeSource(argv[2], argv[3], argv[1], bytes)) {
      std::cerr << "bdf2vft: cannot write " << argv[2] << "\n";
      return 1;
    }
    if (argc == 5 && !writeBinary(argv[4], bytes)) {
      std::cerr << "bdf2vft: cannot write " << argv[4] << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace bdf2vft

int main(int argc, char** argv) {
  return bdf2vft::run(argc, argv);
}
