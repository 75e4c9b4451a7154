/*
 * Lays out, paints and hit-tests text with embedded tags that mark hot words. Drawing and
 * hit-testing share one path: startLayout resets contentState.hyperLayout, drawBlock breaks the
 * text into lines, and drawRange splits each range at its tags and passes the pieces to drawRun,
 * which paints or only measures according to the mode. Since that state is shared, one layout must
 * end before another starts. The remaining functions read the tagged string directly to count
 * links, derive event names or list runs, and need no layout.
 */
#include "content/hyper_text.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "content/content_state.h"
#include "graphics/draw_state.h"
#include "graphics/font.h"
#include "graphics/text.h"
#include "platform/ascii.h"
#include "uibase/shape.h"

namespace nuvra {

using namespace hyper_markup;

namespace {

constexpr char kSpace = ' ';
constexpr char kLineFeed = '\n';
// Runs are painted through a NUL-terminated copy made in pieces of this size,
// so no run needs an allocation however long its line.
constexpr size_t kRunPiece = 128;

// The layout under way (contentState.hyperLayout).
HyperLayout& state = contentState.hyperLayout;

// A full reset makes link numbers start over with each layout. Within one layout the tag state
// carries across drawRange calls, so a hot word that wraps keeps its number and colours.
void startLayout(HyperMode mode, const HyperText& text) {
  state = HyperLayout{};
  state.mode = mode;
  state.text = &text;
}

// Bounded by to, not by a NUL, because a range usually ends in the middle of the text.
const char* findTagMark(const char* from, const char* to) {
  const void* found = std::memchr(from, kTagMark, static_cast<size_t>(to - from));
  return found != nullptr ? static_cast<const char*>(found) : nullptr;
}

// marked selects the hot colours and inHotWord makes the run clickable, so kMarkTag gives text
// that looks hot but cannot be hit. The counter is not lowered by an end tag: links are numbered
// 1, 2, 3 in text order.
void applyTag(char first) {
  switch (first) {
    case kLinkTag:
      ++state.linkCounter;
      state.inHotWord = true;
      state.marked = true;
      break;
    case kMarkTag:
      state.inHotWord = false;
      state.marked = true;
      break;
    case kEndTag:
      state.inHotWord = false;
      state.marked = false;
      break;
    default:
      break;  // unknown tags have no effect
  }
}

// A run of 300 characters is painted as 128, 128 and 44. The pieces join up because each one
// starts at the position the one before left.
void paintText(const ColorCode& code, const char* from, const char* to) {
  char piece[kRunPiece + 1];
  while (from < to) {
    const size_t n = std::min(kRunPiece, static_cast<size_t>(to - from));
    std::memcpy(piece, from, n);
    piece[n] = '\0';
    textWith(code, piece);
    from += n;
  }
}

// The box the run covers from the current position, on its baseline.
vistel::Rect runRect(int16_t width) {
  const vistel::Font* font = vistel::getFont();
  const int16_t ascent = font != nullptr ? font->ascent() : 0;
  const int16_t height = font != nullptr ? font->height() : 0;
  const vistel::Point at = vistel::getPos();
  // The current position is on the baseline: with y = 100, ascent 12 and height 16 the box runs
  // from 88 to 104.
  return vistel::makeRect(at.x, at.y - ascent, at.x + width, at.y - ascent + height);
}

// One run of characters between two tags.
void drawRun(const char* from, const char* to) {
  if (from >= to) return;
  if (state.mode == HyperMode::HitTest) {
    const int16_t width = vistel::textRangeWidth(from, to);
    if (state.inHotWord) {
      // Only what the clip lets through is drawn, and only that is hit.
      vistel::Rect clip;
      vistel::getClip(clip);
      vistel::Rect drawn;
      if (vistel::intersect(runRect(width), clip, drawn)) {
        if (vistel::contains(drawn, state.point)) state.found = state.linkCounter;
        // Link numbers start at 1 and the vector at 0, hence n - 1. One visible run is enough to
        // mark a wrapped hot word as shown.
        const auto n = static_cast<size_t>(state.linkCounter);
        if (state.shown != nullptr && n >= 1 && n <= state.shown->size())
          (*state.shown)[n - 1] = true;
      }
    }
    // Nothing is painted in this mode, so the position must be advanced by hand or the following
    // runs would be measured at the wrong place.
    vistel::moveRel(width, 0);
    return;
  }
  if (!state.marked) {
    paintText(state.textCode, from, to);
    return;
  }
  const rqm::RectShape box(runRect(vistel::textRangeWidth(from, to)));
  // The background is filled only where it differs from what lies under the text. The position is
  // then put back so that the text starts at the left edge of its box.
  if (!sameColorCode(state.hotBackCode, state.underCode)) {
    const vistel::Point at = vistel::getPos();
    fillWith(state.hotBackCode, box);
    vistel::moveTo(at.x, at.y);
  }
  paintText(state.hotCode, from, to);
  // The inversion comes after the text, so that it reverses both the letters and their background.
  if (state.inHotWord && state.text != nullptr &&
      state.text->selectedHotWord == state.linkCounter) {
    rqm::invertShape(box);
  }
}

// The tag that starts at tag + 1 runs to its closing mark or to the end.
const char* tagEnd(const char* afterMark) {
  const char* close = std::strchr(afterMark, kTagMark);
  return close != nullptr ? close : afterMark + std::strlen(afterMark);
}

// Lays the text out in rect, clipped to clip, without drawing it.
void layOutForHitTest(HyperText& text, const vistel::Rect& rect, const vistel::Rect& clip) {
  vistel::Rect savedClip;
  vistel::getClip(savedClip);
  vistel::setClip(clip);
  text.drawBlock(rect);
  vistel::setClip(savedClip);
}

}  // namespace

// Measures one step of line breaking: leading spaces plus either one tag or one word, and moves
// *pos past it. A tag adds no width. A line feed is not consumed, so *pos stays on it for the
// caller.
int16_t HyperText::nextWordWidth(const char** pos) {
  const char* p = *pos;
  const char* wordStart = p;
  while (*wordStart == kSpace)
    ++wordStart;
  int width = vistel::textRangeWidth(p, wordStart);
  p = wordStart;
  if (*p == kTagMark) {
    const char* afterMark = p + 1;
    // A doubled mark stands for one literal mark and is as wide as that. tagEnd then finds the
    // second mark at once, so both are stepped over.
    if (*afterMark == kTagMark) width += vistel::charWidth(static_cast<uint8_t>(kTagMark));
    const char* close = tagEnd(afterMark);
    p = *close == kTagMark ? close + 1 : close;
  } else {
    while (*p != '\0' && *p != kSpace && *p != kLineFeed && *p != kTagMark)
      ++p;
    width += vistel::textRangeWidth(wordStart, p);
  }
  *pos = p;
  return static_cast<int16_t>(width);
}

void HyperText::drawRange(const char* from, const char* to) {
  while (from < to) {
    const char* mark = findTagMark(from, to);
    if (mark == nullptr) {
      drawRun(from, to);
      return;
    }
    drawRun(from, mark);
    from = mark + 1;
    if (from >= to) return;  // a lone mark at the end of the line
    // from is already on the second mark of a doubled pair, so drawing this one character shows
    // the mark once.
    if (*from == kTagMark) {
      drawRun(from, from + 1);
      ++from;
      continue;
    }
    const char* close = findTagMark(from, to);
    // Only the first character of a tag matters here; the rest, such as a link target, is skipped
    // undrawn.
    applyTag(*from);
    from = close != nullptr ? close + 1 : to;
  }
}

void drawHyperText(HyperText& text, const vistel::Rect& rect, const ColorCode& fillCode,
                   const ColorCode& textCode, const ColorCode& hotCode,
                   const ColorCode& hotBackCode) {
  startLayout(HyperMode::Draw, text);
  state.underCode = fillCode;
  state.textCode = textCode;
  state.hotCode = hotCode;
  state.hotBackCode = hotBackCode;
  text.drawBlock(rect);
}

int16_t hitTestHotWord(HyperText& text, const vistel::Rect& rect, vistel::Point point) {
  startLayout(HyperMode::HitTest, text);
  state.point = point;
  // The layout must not stop at whatever clip was last left behind: nothing is
  // drawn, so the whole screen serves.
  vistel::Rect screen;
  vistel::getScreenRect(screen);
  layOutForHitTest(text, rect, screen);
  return state.found;
}

std::vector<bool> shownHotWords(HyperText& text, const vistel::Rect& rect,
                                const vistel::Rect& clip) {
  std::vector<bool> shown(static_cast<size_t>(std::max<int16_t>(hotWordCount(text), 0)), false);
  startLayout(HyperMode::HitTest, text);
  // No point is tested: one outside every run.
  state.point = vistel::Point{INT16_MIN, INT16_MIN};
  state.shown = &shown;
  layOutForHitTest(text, rect, clip);
  // The vector is local to this call, so the shared state must not keep its address.
  state.shown = nullptr;
  return shown;
}

int16_t hotWordCount(const HyperText& text) {
  int16_t count = 0;
  for (const char* p = text.text; *p != '\0'; ++p) {
    if (p[0] == kTagMark && p[1] == kLinkTag) ++count;
  }
  return count;
}

int16_t selectHotWord(HyperText& text, int16_t n) {
  // A number out of range deselects: with three hot words, 5 ends up as 0, just as 0 itself does.
  text.selectedHotWord = (n >= 0 && n <= hotWordCount(text)) ? n : 0;
  return text.selectedHotWord > 0 ? 1 : 0;
}

// Leaves the buffer untouched when link n does not exist, which lets callers put a default name
// there beforehand.
void hotWordTarget(const HyperText& text, int16_t n, char* buffer, size_t capacity) {
  if (n <= 0 || buffer == nullptr || capacity == 0) return;
  const char* link = nullptr;
  int16_t seen = 0;
  for (const char* p = text.text; *p != '\0'; ++p) {
    if (p[0] == kTagMark && p[1] == kLinkTag && ++seen == n) {
      link = p;
      break;
    }
  }
  if (link == nullptr) return;
  const char* t = link + 2;
  const char* e = tagEnd(t);
  if (e != t) {
    const size_t length = std::min(static_cast<size_t>(e - t), capacity - 1);
    std::memcpy(buffer, t, length);
    buffer[length] = '\0';
    return;
  }
  // An empty target: the name is made from the visible words that follow.
  if (*e == kTagMark) ++e;
  t = e;
  e = tagEnd(t);
  if (capacity < 2) {
    buffer[0] = '\0';
    return;
  }
  // Two places are reserved, for the prefix and the closing NUL: a capacity of 8 keeps at most 6
  // visible characters.
  const size_t length = std::min(static_cast<size_t>(e - t), capacity - 2);
  buffer[0] = kDerivedPrefix;
  for (size_t i = 0; i < length; ++i) {
    char c = pc::asciiLower(t[i]);
    if (c == kSpace) c = kDerivedPrefix;
    buffer[1 + i] = c;
  }
  buffer[1 + length] = '\0';
}

std::vector<TextRun> textRuns(const HyperText& text) {
  std::vector<TextRun> runs;
  if (text.text == nullptr) return runs;
  int16_t links = 0;
  TextRun run;
  auto startRun = [&](int16_t hotWord) {
    // Empty runs are dropped, so a link without visible text yields no run but still uses up its
    // number.
    if (!run.text.empty()) runs.push_back(run);
    run = TextRun{std::string(), hotWord};
  };
  for (const char* p = text.text; *p != '\0';) {
    if (*p != kTagMark) {
      run.text += *p++;
      continue;
    }
    if (p[1] == kTagMark) {
      run.text += kTagMark;
      p += 2;
      continue;
    }
    const char first = p[1];
    const char* close = tagEnd(p + 1);
    p = *close == kTagMark ? close + 1 : close;
    if (first == kLinkTag) {
      startRun(++links);
    } else if (first == kEndTag || first == kMarkTag) {
      startRun(0);
    }
  }
  // Flushes the last run, which no tag has closed.
  startRun(0);
  return runs;
}

std::string hotWordTargetText(const HyperText& text, int16_t n) {
  if (text.text == nullptr) return {};
  // The longest possible name is the whole text plus a prefix and a NUL. The zero fill makes the
  // result empty when no target is written.
  std::string target(std::strlen(text.text) + 2, '\0');
  hotWordTarget(text, n, target.data(), target.size());
  target.resize(std::strlen(target.c_str()));
  return target;
}

}  // namespace nuvra
