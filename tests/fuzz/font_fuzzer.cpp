// The font file loader over arbitrary bytes, and, when a font loads, text in
// it on the headless screen: every code, plain and styled, at positions around
// and beyond the screen edges, and wrapped in text blocks of each alignment.
#include <string>

#include "fuzz_support.h"
#include "graphics/draw_state.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "graphics/graphics_port.h"
#include "graphics/text.h"
#include "graphics/text_block.h"

namespace fuzz {
namespace {

constexpr const char* kFontName = "fuzz";
constexpr vistel::Rect kBlockRects[] = {{10, 10, 300, 200}, {600, 440, 660, 520}, {0, 0, 1, 1}};
constexpr int16_t kStyles[] = {0, vistel::StyleBold, vistel::StyleUnderline,
                               vistel::StyleBold | vistel::StyleUnderline};

// Codes 1 to 255, so every entry, the default and the missing ones are drawn.
std::string everyCode() {
  std::string s;
  for (int c = 1; c < 256; ++c)
    s.push_back(static_cast<char>(c));
  return s;
}

void drawWith(const vistel::Font* font) {
  const std::string codes = everyCode();
  const vistel::Point positions[] = {
      {0, 0}, {320, 240}, {-100, 470}, {630, 20}, {INT16_MIN, INT16_MAX}};
  vistel::setFont(font);
  for (int16_t style : kStyles) {
    vistel::driver.port.style = style;
    for (const vistel::Point& p : positions) {
      vistel::moveTo(p.x, p.y);
      vistel::drawStyledText(vistel::driver.port, codes.c_str());
    }
    static_cast<void>(vistel::styledTextWidth(vistel::driver.port, codes.c_str()));
  }
  vistel::driver.port.style = 0;
  for (int c = 0; c < 256; ++c)
    static_cast<void>(vistel::charWidth(static_cast<uint8_t>(c)));

  vistel::TextBlock block("Il libro \x8a senza pagine\nuna  riga\n\nmolto lunga lunga lunga", 1);
  block.font = font;
  for (int16_t alignment : {vistel::AlignLeft, vistel::AlignCentre, vistel::AlignRight}) {
    block.alignment = alignment;
    for (const vistel::Rect& r : kBlockRects) {
      block.drawBlock(r);
      static_cast<void>(block.skipLines(3, r));
    }
  }
  block.drawBlock(kBlockRects[0], codes.c_str());
  vistel::setFont(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepare();
  fuzz::RunBalance balance;
  fuzz::writeFile("fuzz.vft", fuzz::asText(data, size));
  fuzz::ScreenWatch watch;
  vistel::Font* font = vistel::loadFontFile(kFontName);
  if (font != nullptr) {
    fuzz::check(vistel::isValidFont(font->bytes(), size),
                "a loaded font does not pass its own checks");
    constexpr vistel::Rect kClip{100, 100, 400, 300};
    vistel::setClip(kClip);
    watch.mark();
    drawWith(font);
    fuzz::check(watch.onlyInsideChanged(kClip), "text was drawn outside the clip");
    vistel::resetClip();
    vistel::freeFont(font);
  }
  return 0;
}

}  // namespace fuzz
