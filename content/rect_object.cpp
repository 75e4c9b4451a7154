#include "content/rect_object.h"

RectObject::RectObject() {
  drawParts = DrawBody | DrawBorder | DrawShadow | DrawText;
}
