#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/rect.h"
#include "graphics/text_block.h"
#include "support/color_code.h"

namespace nuvra {

// Markup of hot-word text: a backslash opens a tag that runs to the next
// backslash (or to the end of the text); two in a row draw one backslash.
namespace hyper_markup {
inline constexpr char kTagMark = '\\';
inline constexpr char kLinkTag = ':';        // starts a hot word; the rest is its target
inline constexpr char kMarkTag = ';';        // starts marked text that is not a hot word
inline constexpr char kEndTag = '.';         // ends marked text and the hot word
inline constexpr char kDerivedPrefix = '_';  // first character of a target made from the words
}  // namespace hyper_markup

// Text with marked words and hot words. It lays out like its TextBlock, but
// tags measure nothing and draw nothing, and marked runs draw in their own
// colours.
class HyperText : public vistel::TextBlock {
 public:
  // Empty, in the window system's default font (vistel::driver.defaultFont), aligned left, nothing
  // selected.
  HyperText() : TextBlock(nullptr, 0) {}

  int16_t nextWordWidth(const char** pos) override;
  void drawRange(const char* start, const char* end) override;

  // Number of the hot word holding the keyboard focus, from 1; 0 for none.
  int16_t selectedHotWord = 0;
};

enum class HyperMode { Draw, HitTest };

// What a drawing or a hit test of hyper text keeps while it lays the text
// out (contentState.hyperLayout): started afresh by each, and carried from
// line to line in between, so marking goes on across a line break.
struct HyperLayout {
  HyperMode mode = HyperMode::Draw;
  const HyperText* text = nullptr;
  int16_t linkCounter = 0;
  bool inHotWord = false;
  bool marked = false;
  vistel::Point point;
  int16_t found = 0;
  // Set for each hot word with characters inside the clip (hit test only).
  std::vector<bool>* shown = nullptr;
  ColorCode underCode;
  ColorCode textCode;
  ColorCode hotCode;
  ColorCode hotBackCode;
};

// Lays out and draws the text in rect, clipped to it, in the text's font:
// ordinary characters in textCode, marked ones in hotCode over hotBackCode
// (unless that is the same as fillCode, which lies beneath), the selected hot
// word inverted.
void drawHyperText(HyperText& text, const vistel::Rect& rect, const ColorCode& fillCode,
                   const ColorCode& textCode, const ColorCode& hotCode,
                   const ColorCode& hotBackCode);

// The hot word whose drawn characters hold point when the text is laid out in
// rect, counted from 1; 0 for none. Drawing is cut to rect, so a point outside
// it finds nothing. Nothing is drawn.
int16_t hitTestHotWord(HyperText& text, const vistel::Rect& rect, vistel::Point point);

// For each hot word, in order, whether any of its characters is drawn when
// the text is laid out in rect and cut to clip. Nothing is drawn.
std::vector<bool> shownHotWords(HyperText& text, const vistel::Rect& rect,
                                const vistel::Rect& clip);

// How many times a backslash is directly followed by ':' in the text.
int16_t hotWordCount(const HyperText& text);

// Selects hot word n when 0 <= n <= hotWordCount, otherwise none; true when a
// hot word is selected afterwards.
int16_t selectHotWord(HyperText& text, int16_t n);

// The event name of hot word n, NUL-terminated, cut to capacity. The buffer is
// left as it was when the text has fewer than n hot words.
void hotWordTarget(const HyperText& text, int16_t n, char* buffer, size_t capacity);

// A piece of the text as a reader sees it: tags taken out, a doubled
// backslash made one. hotWord is the number of the hot word whose words these
// are, from 1 as the clicks count them, or 0 for the text around them.
struct TextRun {
  std::string text;
  int16_t hotWord = 0;
};

// The text cut into runs where hot words begin and end, in order.
std::vector<TextRun> textRuns(const HyperText& text);

// hotWordTarget in full; empty when the text has no hot word n.
std::string hotWordTargetText(const HyperText& text, int16_t n);

}  // namespace nuvra
