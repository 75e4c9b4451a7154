#include "content/card.h"

#include <cstring>

#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "views/drawing.h"

namespace nuvra {

Card::Card(View* pageArea)
    : PageObject(pageArea, vistel::Point{0, 0},
                 pageArea != nullptr ? pageArea->size : vistel::Point{}) {
  drawParts = DrawBody;
  fillCode = transparentCode;
}

void Card::resetProperties() {
  name.clear();
  setFillCode(transparentCode);
  setBorderCode(defaultBorderCode);
  setStyleLetter(kDefaultStyleLetter);
  setBorderWidth(kDefaultBorderWidth);
  setShadowCode(defaultShadowCode);
  setShadowSize(kDefaultShadowSize);
  setTextCode(defaultTextCode);
  setHotCode(defaultHotCode);
  setHotBackCode(transparentCode);
  marginH = kDefaultMarginH;
  marginV = kDefaultMarginV;
  text.font = vistel::driver.defaultFont;
  text.alignment = vistel::AlignLeft;
  initiallyHidden = 0;
  rqm::show(this, false);
  if (origin.x != 0 || origin.y != 0) moveTo(vistel::Point{0, 0});
  const View* area = View::parent;
  if (area != nullptr && (size.x != area->size.x || size.y != area->size.y)) resize(area->size);
}

PageObject* findByName(Card& card, const char* name) {
  if (name == nullptr || name[0] == '\0') return nullptr;
  for (rqm::View* v = card.firstChild; v != nullptr; v = v->next) {
    if (v->handle(ObjIdentify) != rqm::MsgHandled) continue;
    auto* object = dynamic_cast<PageObject*>(v);
    if (object != nullptr && std::strcmp(object->name.c_str(), name) == 0) return object;
  }
  return nullptr;
}

}  // namespace nuvra
