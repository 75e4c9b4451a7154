/*
 * Lets the base View paint the panel first, then lays the raised bevel along its bounds in the two
 * edge colours.
 */
#include "reader/bevel_panel.h"

#include "graphics/primitives.h"

namespace nuvra {

BevelPanel::BevelPanel(View* parent, vistel::Point origin, vistel::Point size,
                       int16_t backgroundColor, int16_t light, int16_t dark)
    : View(parent, origin, size), lightColor(light), darkColor(dark) {
  setBackground(backgroundColor);
}

void BevelPanel::draw() {
  View::draw();
  vistel::bevel(bounds, false, lightColor, darkColor);
}

}  // namespace nuvra
