#include "content/card.h"

#include <cstring>

#include "content/card_file.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "support/color_code.h"
#include "views/drawing.h"
#include "views/messages.h"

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
  initiallyHidden = false;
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

// A card takes a press only in run mode and only where it paints: through a
// transparent card the press falls to the views below (the background card
// and its objects). lastPressed and doublePress are left as the last press on
// an object set them.
int32_t Card::handle(int32_t message) {
  switch (message) {
    case ObjOpaqueQuery:
      return paintsEveryPixel(fillCode) ? rqm::MsgHandled : rqm::MsgNotHandled;
    case rqm::MsgMouseDown:
      if (cardMode != ModeRun) return rqm::MsgHandled;
      if (!paintsEveryPixel(fillCode)) return rqm::MsgNotHandled;
      return Control::handle(rqm::MsgMouseDown);
    case rqm::MsgClick:
      return recordClick();
    default:
      return rqm::MsgNotHandled;
  }
}

int16_t Card::parseProperty(const char* token) {
  if (token[0] != card_file::kGreyedProperty) return PageObject::parseProperty(token);
  for (const char* p = token + 1; *p != '\0'; ++p) {
    if (const char* at = std::strchr(kGreyedLetters, *p)) greyed[at - kGreyedLetters] = true;
  }
  return 1;
}

}  // namespace nuvra
