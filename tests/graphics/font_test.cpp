/*
 * Checks the built-in fonts, the validation of font blocks and the loading of font files. A font
 * is one block of bytes: a header, a table with one entry per code plus a closing entry, and a
 * bitmap strip in which the glyphs of a row lie side by side. The built-in fonts are checked
 * through the Font accessors and by reading the strip bit by bit. Validation is tried on a tiny
 * font broken in one place at a time, and loading on files written to a scratch directory.
 */
#include "graphics/font.h"

#include <gtest/gtest.h>

#include "platform/byte_order.h"
#include "platform/heap.h"
#include "test_font.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace vistel {
namespace {

// Collects the codes in the font's range that have a glyph. The counter is an int because several
// fonts end at 255, where a uint8_t would wrap to 0 and the loop would not end.
std::set<int> drawnCodes(const Font& f) {
  std::set<int> codes;
  for (int k = f.firstChar(); k <= f.lastChar(); ++k) {
    if (!f.isMissing(static_cast<uint8_t>(k))) codes.insert(k);
  }
  return codes;
}

// Both ends of a range are included, so {0, 0} adds the single code 0.
std::set<int> codeRanges(std::initializer_list<std::pair<int, int>> ranges) {
  std::set<int> codes;
  for (auto [a, b] : ranges) {
    for (int k = a; k <= b; ++k)
      codes.insert(k);
  }
  return codes;
}

// The codes the interface font draws.
const std::set<int> kInterfaceCodes = codeRanges({{0, 0},
                                                  {8, 11},
                                                  {13, 15},
                                                  {29, 126},
                                                  {128, 144},
                                                  {146, 154},
                                                  {160, 165},
                                                  {168, 168},
                                                  {173, 173},
                                                  {176, 176},
                                                  {255, 255}});

// The leftmost pixel of a byte is its highest bit: column 10 is bit 5 of byte 1 in the row.
bool stripBit(const Font& f, int row, int column) {
  return (f.strip()[row * f.rowBytes() + column / 8] >> (7 - column % 8)) & 1;
}

// The glyph's rows as '#' and '.' strings, one per strip row.
std::vector<std::string> glyphRows(const Font& f, uint8_t code) {
  const GlyphEntry e = f.glyphFor(code);
  std::vector<std::string> rows;
  for (int r = 0; r < f.height(); ++r) {
    std::string s;
    // The columns run from the entry's place in the strip over its width. The left offset is not
    // applied, so the strings show the stored glyph without the blank space around it.
    for (int c = 0; c < e.width; ++c)
      s += stripBit(f, r, e.column + c) ? '#' : '.';
    rows.push_back(s);
  }
  return rows;
}

TEST(BuiltinFonts, HeaderMetrics) {
  struct Case {
    const Font* font;
    const char* name;
    int first, last, defaultChar, height, ascent, descent, leading, rowBytes;
  };
  const Case cases[] = {
      {sysVga14Font(), "sys vga 14", 0, 255, 255, 14, 11, 3, 2, 111},
      {dosVgaFont(), "DOS VGA", 32, 255, 255, 16, 12, 4, 0, 179},
      {sysVga28Font(), "sys vga 14", 0, 255, 255, 28, 22, 6, 4, 194},
      {stdArrowFont(), "StdArrow", 0, 2, 2, 16, 0, 16, 5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Font& f = *c.font;
    EXPECT_EQ(f.name(), c.name);
    EXPECT_EQ(f.firstChar(), c.first);
    EXPECT_EQ(f.lastChar(), c.last);
    EXPECT_EQ(f.defaultChar(), c.defaultChar);
    EXPECT_EQ(f.height(), c.height);
    EXPECT_EQ(f.ascent(), c.ascent);
    EXPECT_EQ(f.descent(), c.descent);
    EXPECT_EQ(f.leading(), c.leading);
    EXPECT_EQ(f.rowBytes(), c.rowBytes);
    EXPECT_EQ(f.glyphTableOffset(), font_layout::kHeaderSize);
    // The table has an entry for each code from first to last and one more to close it, hence the
    // + 2: StdArrow with codes 0 to 2 has four entries.
    EXPECT_EQ(f.bitmapOffset(),
              font_layout::kHeaderSize + (c.last - c.first + 2) * font_layout::kEntrySize);
    EXPECT_EQ(f.field(font_layout::kReserved1Offset), 0);

    // The block is exactly header, table and strip, and the loader accepts it.
    const BuiltinFontBytes b = builtinFontBytes(c.font);
    ASSERT_NE(b.data, nullptr);
    // An exact size means that nothing follows the strip: its length is the height times the bytes
    // per row, 16 * 3 = 48 for StdArrow.
    EXPECT_EQ(b.size, static_cast<uint32_t>(f.bitmapOffset() + f.height() * f.rowBytes()));
    EXPECT_TRUE(isValidFont(b.data, b.size));
    // The extra last entry closes the last glyph.
    const GlyphEntry end = f.entry(c.last - c.first + 1);
    EXPECT_EQ(end.advance, 255);
    EXPECT_EQ(end.leftOffset, 255);
    EXPECT_LE(end.column, f.rowBytes() * 8);
  }
}

TEST(BuiltinFonts, CharacterSets) {
  EXPECT_EQ(drawnCodes(*sysVga14Font()), kInterfaceCodes);
  // The 28-pixel font draws the same set without 11, 14 and 15. The ink check below leaves these
  // three codes out because it runs over both fonts.
  std::set<int> large = kInterfaceCodes;
  for (int k : {11, 14, 15})
    large.erase(k);
  EXPECT_EQ(drawnCodes(*sysVga28Font()), large);
  EXPECT_EQ(drawnCodes(*dosVgaFont()), codeRanges({{32, 255}}));

  // Missing entries have width 0, and every drawn symbol of the interface has ink.
  for (const Font* f : {sysVga14Font(), sysVga28Font()}) {
    for (int k = 0; k < 256; ++k) {
      const GlyphEntry e = f->glyphFor(static_cast<uint8_t>(k));
      if (f->isMissing(static_cast<uint8_t>(k))) {
        EXPECT_EQ(e.width, 0) << "code " << k;
      }
    }
    for (uint8_t k : {8, 9, 10, 13, 29, 30, 31, 65, 176}) {
      const auto rows = glyphRows(*f, k);
      bool ink = false;
      for (const auto& r : rows)
        ink |= r.find('#') != std::string::npos;
      EXPECT_TRUE(ink) << "code " << int(k) << " of the " << f->height() << "-pixel font";
    }
  }
}

TEST(BuiltinFonts, InterfaceFontGlyphMetrics) {
  struct Case {
    char code;
    int advance, leftOffset, width;  // -1: not fixed
  };
  // For 'A', one blank column, seven glyph columns and one more blank column make up the advance
  // of 9. A metric given as -1 is skipped.
  const Case cases[] = {{' ', 4, -1, -1}, {'A', 9, 1, 7}, {'W', 10, -1, -1}, {'i', 4, -1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.code));
    const GlyphEntry e = sysVga14Font()->glyphFor(static_cast<uint8_t>(c.code));
    EXPECT_EQ(e.advance, c.advance);
    if (c.leftOffset >= 0) {
      EXPECT_EQ(e.leftOffset, c.leftOffset);
    }
    if (c.width >= 0) {
      EXPECT_EQ(e.width, c.width);
    }
  }
}

TEST(BuiltinFonts, DosVgaIsFixedPitchAndSubstitutesTheDefault) {
  const Font& f = *dosVgaFont();
  for (int k = 32; k <= 255; ++k) {
    const GlyphEntry e = f.glyphFor(static_cast<uint8_t>(k));
    EXPECT_EQ(e.advance, 8) << "code " << k;
    // The offset and width together must stay within the cell of 8, or a glyph would run into its
    // neighbour.
    EXPECT_LE(e.leftOffset + e.width, 8) << "code " << k;
  }
  // Code 7 lies below the font's first code, 32, so glyphFor must answer with the default
  // character, which is 255 in this font.
  const GlyphEntry seven = f.glyphFor(7);
  const GlyphEntry last = f.glyphFor(255);
  EXPECT_EQ(seven.column, last.column);
  EXPECT_EQ(seven.width, last.width);
  EXPECT_EQ(seven.advance, last.advance);
}

TEST(BuiltinFonts, StripHoldsNoInkPastTheLastGlyph) {
  for (const Font* f : {sysVga14Font(), dosVgaFont(), sysVga28Font(), stdArrowFont()}) {
    // The number of codes is also the index of the closing entry, whose column is where the last
    // glyph ends. The bits from there to the end of each row are padding and must be 0.
    const int entries = f->lastChar() - f->firstChar() + 1;
    const int end = f->entry(entries).column;
    for (int r = 0; r < f->height(); ++r) {
      for (int c = end; c < f->rowBytes() * 8; ++c) {
        EXPECT_FALSE(stripBit(*f, r, c)) << f->name() << " row " << r << " column " << c;
      }
    }
  }
}

TEST(BuiltinFonts, StdArrowBitmaps) {
  const Font& f = *stdArrowFont();
  const std::vector<std::string> outline = {
      "##.........", "#.#........", "#..#.......", "#...#......", "#....#.....", "#.....#....",
      "#......#...", "#.......#..", "#........#.", "#.....#####", "#..#..#....", "#.#.#..#...",
      "##..#..#...", ".....#..#..", ".....#..#..", "......###.."};
  const std::vector<std::string> inside = {".........", ".#.......", ".##......", ".###.....",
                                           ".####....", ".#####...", ".######..", ".#######.",
                                           ".########", ".#####...", ".##.##...", ".#...##..",
                                           ".....##..", "......##.", "......##.", "........."};
  // Glyph 0 is a single blank column. With the outline's 11 columns and the inside's 9, the strip
  // uses 21 of the 24 columns its 3 bytes per row provide.
  EXPECT_EQ(glyphRows(f, 0), std::vector<std::string>(16, "."));
  EXPECT_EQ(glyphRows(f, 1), outline);
  EXPECT_EQ(glyphRows(f, 2), inside);
  // Equal left offsets keep the two arrow glyphs in register: drawn at the same position, the
  // inside fills the hollow part of the outline.
  for (uint8_t k : {1, 2})
    EXPECT_EQ(f.glyphFor(k).leftOffset, 0);
  // Codes beyond the font draw glyph 2.
  EXPECT_EQ(f.glyphFor(200).column, f.glyphFor(2).column);
}

// A small valid font: codes 65..66, 2 rows, glyphs of 3 and 2 columns.
std::vector<uint8_t> tinyFont() {
  // The strip has one byte per row. 0xE8 is 11101000, so row 0 gives code 65 the columns 111 and
  // code 66 the columns 01; 0xB0 gives 101 and 10 in row 1. The table's columns 0, 3 and 5 mark
  // these borders, and the last three bits are padding.
  return testFontBlock(TestFontSpec{
      "tiny", 65, 66, 66, 2, 2, 0, 0, {{4, 0, 0}, {4, 0, 3}, {255, 255, 5}}, {0xE8, 0xB0}});
}

TEST(FontValidation, RefusesBlocksThatWouldBeReadOutOfBounds) {
  namespace fl = font_layout;
  const std::vector<uint8_t> good = tinyFont();
  // The unchanged block has to pass first, so that each refusal below is due to the one change
  // made.
  ASSERT_TRUE(isValidFont(good.data(), good.size()));
  struct Case {
    const char* what;
    int offset;  // 16-bit field to change, or -1 to cut the block
    int value;
  };
  // Offset of the column field in the first entry. One entry further on, 3 becomes 6 and passes
  // the 5 that follows it; two entries further on, the closing 5 becomes 9, past the 8 columns of
  // a one-byte row.
  const int firstColumn = fl::kHeaderSize + fl::kEntryColumn;
  const Case cases[] = {
      {"block shorter than its strip", -1, 1},
      {"block shorter than a header", -1, fl::kHeaderSize + 3 * fl::kEntrySize + 2 - 40},
      {"default code outside the range", fl::kDefaultCharOffset, 67},
      {"last code before the first", fl::kLastCharOffset, 64},
      {"last code above 255", fl::kLastCharOffset, 256},
      {"negative first code", fl::kFirstCharOffset, -1},
      {"table inside the header", fl::kGlyphTableOffsetOffset, 40},
      {"table past the end", fl::kGlyphTableOffsetOffset, 50},
      {"strip past the end", fl::kBitmapOffsetOffset, 60},
      {"more rows than the strip holds", fl::kHeightOffset, 3},
      {"negative height", fl::kHeightOffset, -2},
      {"columns running backwards", firstColumn + fl::kEntrySize, 6},
      {"glyph wider than the strip", firstColumn + 2 * fl::kEntrySize, 9},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> b = good;
    size_t size = b.size();
    if (c.offset < 0) {
      // Only the size handed to isValidFont shrinks, while the vector keeps its bytes. The first
      // cut drops one byte of the strip; the second takes away the whole block but 40 bytes.
      size -= static_cast<size_t>(c.value);
    } else {
      // Fields are stored as 16 bits, low byte first. The cast turns -1 into 0xFFFF, which the
      // validation must still refuse as a first code.
      pc::writeLe16(b.data() + c.offset, static_cast<uint16_t>(c.value));
    }
    EXPECT_FALSE(isValidFont(b.data(), size)) << c.what;
  }
}

// A scratch directory on the host, named to the font loader as a DOS path.
class FontFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/nuvra_fonts_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    const std::string command = "rm -rf '" + root_ + "'";
    static_cast<void>(std::system(command.c_str()));
  }
  void write(const std::string& name, const uint8_t* data, size_t size) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before a test loads it.
    std::ofstream(root_ + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // Puts a drive in front and turns the slashes round: the file a in /tmp/x becomes C:\tmp\x\a.
  std::string dos(const std::string& name) const {
    std::string d = "C:" + root_ + "/" + name;
    for (char& c : d)
      c = c == '/' ? '\\' : c;
    return d;
  }
  std::string root_;
};

TEST_F(FontFileTest, LoadsAFontFileWholeAddingTheExtension) {
  const BuiltinFontBytes b = builtinFontBytes(dosVgaFont());
  write("dosvga.vft", b.data, b.size);
  write("other.fnt", b.data, b.size);
  // The first name has no '.' and gets the extension added. The second differs in case from the
  // file on disk and must still be found, and the third keeps its own extension.
  for (const std::string name : {"dosvga", "DOSVGA.VFT", "other.fnt"}) {
    Font* f = loadFontFile(dos(name).c_str());
    ASSERT_NE(f, nullptr) << name;
    EXPECT_EQ(std::memcmp(f->bytes(), b.data, b.size), 0) << name;
    EXPECT_EQ(f->name(), "DOS VGA");
    // The caller owns a loaded font and gives it back with freeFont.
    freeFont(f);
  }
  // With a '.' in the name nothing is added.
  EXPECT_EQ(loadFontFile(dos("other").c_str()), nullptr);
}

TEST_F(FontFileTest, BrokenOrMissingFilesGiveNullAndLeakNothing) {
  const BuiltinFontBytes b = builtinFontBytes(sysVga14Font());
  std::vector<uint8_t> badDefault(b.data, b.data + b.size);
  badDefault[font_layout::kDefaultCharOffset] = 0;
  badDefault[font_layout::kDefaultCharOffset + 1] = 1;  // 256
  // One byte over the size limit, with a sound font at its front, so the size is what gets it
  // refused.
  std::vector<uint8_t> huge(font_layout::kMaxFontFileSize + 1, 0);
  std::memcpy(huge.data(), b.data, b.size);
  write("short.vft", b.data, b.size / 2);
  write("header.vft", b.data, font_layout::kHeaderSize - 1);
  write("default.vft", badDefault.data(), badDefault.size());
  write("huge.vft", huge.data(), huge.size());
  // Taken before the first load and compared after the last one, so a block kept by a failing load
  // shows up as a difference.
  const uint64_t before = pc::heap::allocatedBytes();
  struct Case {
    const char* name;
    pc::FaultCode fault;
  };
  // A file cut short is no font at all: its table points past its end.
  for (const Case& c :
       {Case{"short", pc::FaultCode::FontBadLayout}, Case{"header", pc::FaultCode::FontBadSize},
        Case{"default", pc::FaultCode::FontBadLayout}, Case{"huge", pc::FaultCode::FontBadSize},
        Case{"absent", pc::FaultCode::FontUnreadable}}) {
    pc::Fault fault;
    EXPECT_EQ(loadFontFile(dos(c.name).c_str(), fault), nullptr) << c.name;
    EXPECT_EQ(fault.code, c.fault) << c.name;
  }
  EXPECT_EQ(loadFontFile(nullptr), nullptr);
  // A name of 300 characters must give null as well, just like a null name.
  EXPECT_EQ(loadFontFile(std::string(300, 'a').c_str()), nullptr);
  EXPECT_EQ(pc::heap::allocatedBytes(), before);
}

}  // namespace
}  // namespace vistel
