#pragma once

#include <cstdint>

#include "widgets/button.h"

namespace vistel {
struct Font;
}  // namespace vistel

namespace rqm {

// A menu entry: a caption with one underlined hot letter (the character after
// the first "~") and, after the first tab, a shortcut text drawn
// right-aligned. Choosing it answers its command (the button's onCommand);
// value 1 draws a check mark in front of the caption.
class MenuItem : public Button {
 public:
  // The caption is not copied; a null font means the default font.
  MenuItem(const char* caption, int32_t command, const vistel::Font* font);
  MenuItem(const char* caption, int32_t command, const vistel::Font* font, bool enabled,
           bool checked);

  int32_t handle(int32_t message) override;
  void draw() override;

  int16_t markWidth = 0;  // the check-mark column
  int16_t hotLetter = 0;  // 0 when the caption has no "~"

 protected:
  // For subclasses that choose their own markWidth before the size is taken.
  MenuItem(const char* caption, int32_t command, const vistel::Font* font, int16_t markColumn);

  // Recomputes the preferred size from the caption and markWidth and takes it.
  void fitToCaption();
  const vistel::Font* itemFont() const;
};

// The default font's character drawn as the check mark.
inline constexpr uint8_t kCheckMarkChar = 31;
// A menu item caption's markers.
inline constexpr char kHotLetterMarker = '~';
inline constexpr char kShortcutSeparator = '\t';

}  // namespace rqm
