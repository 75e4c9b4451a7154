/*
 * Turns on body, border, shadow and text drawing for RectObject.
 */
#include "content/rect_object.h"

namespace nuvra {

RectObject::RectObject() {
  drawParts = DrawBody | DrawBorder | DrawShadow | DrawText;
}

}  // namespace nuvra
