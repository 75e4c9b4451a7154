/*
 * Draws a dividing line whose preferred width of 0 never widens a menu; Menu::layout stretches it
 * to the width of the widest item.
 */
#include "widgets/menu_separator.h"

#include "graphics/primitives.h"
#include "views/color_scheme.h"

namespace rqm {

MenuSeparator::MenuSeparator() {
  preferredSize = vistel::Point{0, kMenuSeparatorHeight};
  enabled = false;
  opaque = true;
}

void MenuSeparator::draw() {
  vistel::setColor(schemeColor(SchemeMenuBackground));
  vistel::fillRect(visible);
  vistel::setColor(schemeColor(SchemeMenuLines));
  // Row 3 of 7 leaves three background rows on either side.
  const auto y = static_cast<int16_t>(bounds.y1 + kMenuSeparatorLineRow);
  vistel::drawLine(bounds.x1, y, static_cast<int16_t>(bounds.x2 - 1), y);
}

}  // namespace rqm
