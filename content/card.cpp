#include "content/card.h"

#include <cstring>

Card::Card(View* pageArea)
    : PageObject(pageArea, Point{0, 0}, pageArea != nullptr ? pageArea->size : Point{}) {
  drawParts = DrawBody;
  fillCode = transparentCode;
}

PageObject* findByName(Card& card, const char* name) {
  if (name == nullptr || name[0] == '\0') return nullptr;
  for (View* v = card.firstChild; v != nullptr; v = v->next) {
    if (v->handle(ObjIdentify) != MsgHandled) continue;
    auto* object = dynamic_cast<PageObject*>(v);
    if (object != nullptr && std::strcmp(object->name.c_str(), name) == 0) return object;
  }
  return nullptr;
}
