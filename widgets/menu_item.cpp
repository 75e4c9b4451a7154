/*
 * Measures, draws and answers for an entry whose caption string also holds a hot-letter marker and
 * a shortcut text. splitCaption finds both markers for the constructor, fitToCaption and draw, so
 * that the measured width matches what is drawn. The public constructors delegate to the protected
 * one, which fills in the fields before fitToCaption reads them. The size is not recomputed on
 * drawing, so a later change of caption, font or markWidth needs another fitToCaption.
 */
#include "widgets/menu_item.h"

#include <cstring>

#include "graphics/draw_state.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "graphics/font_saver.h"
#include "graphics/graphics_port.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "uibase/keys.h"
#include "views/color_scheme.h"
#include "views/dispatcher.h"
#include "widgets/push_button.h"

namespace rqm {
namespace {

// Where the parts of a caption start: the "~" of the caption proper (before
// the first tab), and the first tab. Null when absent.
struct CaptionParts {
  const char* tilde = nullptr;
  const char* tab = nullptr;
};

// The search for "~" ends at the tab, so one inside the shortcut text is ordinary text. For
// "~Open" followed by a tab and "F3", tilde is at offset 0 and tab at offset 5.
CaptionParts splitCaption(const char* caption) {
  CaptionParts parts;
  if (caption == nullptr) return parts;
  parts.tab = std::strchr(caption, kShortcutSeparator);
  for (const char* p = caption; *p != '\0' && p != parts.tab; ++p) {
    if (*p == kHotLetterMarker) {
      parts.tilde = p;
      break;
    }
  }
  return parts;
}

// The hot letter is the character after the "~", unless the caption ends
// there or the shortcut text starts there.
bool hasHotLetter(const CaptionParts& parts) {
  return parts.tilde != nullptr && parts.tilde[1] != '\0' && parts.tilde + 1 != parts.tab;
}

// Measured in the default font whatever the item's own font is, because draw takes the mark from
// the default font too.
int16_t checkMarkWidth() {
  const vistel::FontSaver saver(vistel::driver.defaultFont);
  return vistel::charWidth(kCheckMarkChar);
}

}  // namespace

MenuItem::MenuItem(const char* text, int32_t command, const vistel::Font* itemFontOrNull)
    : MenuItem(text, command, itemFontOrNull, checkMarkWidth()) {}

// The size is already taken when value is set. That works because fitToCaption reserves the mark
// column for unchecked items as well.
MenuItem::MenuItem(const char* text, int32_t command, const vistel::Font* itemFontOrNull, bool on,
                   bool checked)
    : MenuItem(text, command, itemFontOrNull) {
  enabled = on;
  if (checked) {
    max = 1;
    value = 1;
  }
}

// The item starts without a parent or a size: fitToCaption gives it the size, and addItem later
// attaches it to a panel.
MenuItem::MenuItem(const char* text, int32_t command, const vistel::Font* itemFontOrNull,
                   int16_t markColumn)
    : Button(nullptr, vistel::Point{}, vistel::Point{}) {
  caption = text;
  onCommand = command;
  font = itemFontOrNull;
  captionColor = schemeColor(SchemeMenuCaption);
  opaque = true;
  markWidth = markColumn;
  const CaptionParts parts = splitCaption(caption);
  // The cast keeps characters above 127 positive where char is signed: 0x8A is stored as 138, not
  // -118, and 0 stays free to mean no hot letter.
  if (hasHotLetter(parts)) hotLetter = static_cast<uint8_t>(parts.tilde[1]);
  fitToCaption();
}

const vistel::Font* MenuItem::itemFont() const {
  return font != nullptr ? font : vistel::driver.defaultFont;
}

// With a markWidth of 8 and every character 8 wide, "~Open", a tab and "F3" measure 64. Adding 16
// for the outer columns, taking off 8 for each marker and adding 16 for the gap gives 80: mark 8,
// "Open" 32, gap 16, "F3" 16, right margin 8.
void MenuItem::fitToCaption() {
  const vistel::FontSaver saver(itemFont());
  const vistel::Font* f = vistel::getFont();
  int16_t width = static_cast<int16_t>(2 * markWidth);
  if (caption != nullptr) {
    const CaptionParts parts = splitCaption(caption);
    width = static_cast<int16_t>(width + vistel::textWidth(caption));
    // The "~" is never drawn.
    if (parts.tilde != nullptr)
      width = static_cast<int16_t>(width - vistel::charWidth(kHotLetterMarker));
    if (parts.tab != nullptr) {
      width = static_cast<int16_t>(width - vistel::charWidth(kShortcutSeparator) + 2 * markWidth);
    }
  }
  const int16_t height =
      f != nullptr ? static_cast<int16_t>(f->height() + 2 * f->leading() + 2) : 0;
  preferredSize = vistel::Point{width, height};
  resize(preferredSize);
}

// The highlight follows the focus, not the pressed state. The background is filled before the
// early returns, so an item without a caption or font still covers its area.
void MenuItem::draw() {
  drawnPressed = pressed;
  const bool lit = focused;
  vistel::setColor(schemeColor(lit ? SchemeMenuHighlight : SchemeMenuBackground));
  vistel::fillRect(visible);
  if (caption == nullptr) return;

  const vistel::FontSaver saver(itemFont());
  const vistel::Font* f = vistel::getFont();
  if (f == nullptr) return;
  vistel::setColor(lit ? schemeColor(SchemeMenuHighlightCaption) : captionColor);
  const auto baseline = static_cast<int16_t>(bounds.y1 + f->leading() + f->ascent() + 1);
  vistel::moveTo(bounds.x1, baseline);
  if (value == 1) {
    {
      const vistel::FontSaver mark(vistel::driver.defaultFont);
      vistel::drawChar(kCheckMarkChar);
    }
    // An absolute move, because a subclass may choose a markWidth that differs from the width of
    // the drawn mark. Checked and unchecked captions thus start in the same column.
    vistel::moveTo(static_cast<int16_t>(bounds.x1 + markWidth), baseline);
  } else {
    vistel::moveRel(markWidth, 0);
  }
  // Set after the check mark, so it applies to the caption and the shortcut only. The solidPattern
  // call at the end keeps it from affecting whatever is drawn next.
  if (!enabled) vistel::setPattern(kDisabledCaptionPattern.data());

  const CaptionParts parts = splitCaption(caption);
  const char* properEnd = parts.tab != nullptr ? parts.tab : caption + std::strlen(caption);
  if (hasHotLetter(parts)) {
    // Each range continues where the pen stopped: "Sa~ve" is drawn as "Sa", an underlined "v" and
    // "e". The style must be cleared before the last part, or the underline would run on.
    vistel::drawStyledRange(vistel::driver.port, caption, parts.tilde);
    if (enabled)
      vistel::driver.port.style =
          static_cast<int16_t>(vistel::driver.port.style | vistel::StyleUnderline);
    vistel::drawStyledRange(vistel::driver.port, parts.tilde + 1, parts.tilde + 2);
    vistel::driver.port.style = 0;
    vistel::drawStyledRange(vistel::driver.port, parts.tilde + 2, properEnd);
  } else {
    // A "~" that marks nothing is left out all the same.
    vistel::drawStyledRange(vistel::driver.port, caption,
                            parts.tilde != nullptr ? parts.tilde : properEnd);
  }
  if (parts.tab != nullptr) {
    const char* shortcut = parts.tab + 1;
    // Right-aligned with one mark column as margin: with bounds.x2 at 200, a markWidth of 8 and a
    // text 24 wide, the shortcut starts at 168.
    const auto x = static_cast<int16_t>(bounds.x2 - markWidth -
                                        vistel::styledTextWidth(vistel::driver.port, shortcut));
    vistel::moveTo(x, baseline);
    vistel::drawStyledText(vistel::driver.port, shortcut);
  }
  vistel::solidPattern();
}

int32_t MenuItem::handle(int32_t message) {
  switch (message) {
    case MsgKey: {
      const EventDispatcher* d = currentDispatcher();
      // Codes above 0xFF never match, so Alt plus the letter does not press the item. A match
      // returns the answer to MsgPress, which MenuPanel::menuKey treats as a command unless it is
      // MsgHandled or MsgNotHandled.
      if (hotLetter != 0 && d != nullptr && enabled && !hidden &&
          sameLetterIgnoringCase(d->keyCode, static_cast<uint8_t>(hotLetter))) {
        return handle(MsgPress);
      }
      return Button::handle(message);
    }
    case MsgHeldOutside:
      takeFocus(false);  // the highlight goes with the pointer
      return Button::handle(message);
    default:
      return Button::handle(message);
  }
}

}  // namespace rqm
