#include "content/content_state.h"

#include <cstring>

#include "content/card.h"
#include "content/hyper_text.h"
#include "content/page_object.h"
#include "script/vocabulary.h"
#include "support/color_code.h"
#include "views/dispatcher.h"
#include "views/drawing.h"

namespace nuvra {
namespace {

// The event being routed: its code is 1 when a press completes a double
// click, and its position is where the press was made.
rqm::Event routedEvent() {
  const rqm::EventDispatcher* dispatcher = rqm::currentDispatcher();
  return dispatcher != nullptr ? dispatcher->event : rqm::Event{};
}

void copyEventName(const char* name) {
  std::strncpy(contentState.handlerNameBuffer, name, kHandlerNameSize - 1);
  contentState.handlerNameBuffer[kHandlerNameSize - 1] = '\0';
}

// A press on an object in run mode is tracked like a control's; in any other
// mode it is absorbed.
int32_t pressObject(PageObject& object) {
  contentState.doublePress = routedEvent().code != 0 && contentState.lastPressed == &object;
  const int32_t answer =
      object.mode == ModeRun ? object.Control::handle(rqm::MsgMouseDown) : rqm::MsgHandled;
  contentState.lastPressed = &object;
  return answer;
}

// The button was released over the object: the hot word under the press, or
// the object itself, names the event the reader is asked to run.
int32_t clickObject(PageObject& object) {
  contentState.clickedObject = &object;
  const rqm::Event e = routedEvent();
  // An object that does not draw its text has no hot words to click.
  const int16_t k = (object.drawParts & DrawText) != 0
                        ? hitTestHotWord(object.text, object.textRect(), vistel::Point{e.x, e.y})
                        : 0;
  if (k > 0) {
    copyEventName(events::kClick);  // kept should the text have lost the word
    hotWordTarget(object.text, k, contentState.handlerNameBuffer, kHandlerNameSize);
  } else {
    copyEventName(contentState.doublePress ? events::kDoubleClick : events::kClick);
  }
  // A third quick press starts a new pair.
  if (contentState.doublePress) contentState.lastPressed = nullptr;
  return CmdDeliverClick;
}

}  // namespace

int32_t PageObject::handle(int32_t message) {
  const int16_t k = text.selectedHotWord;
  switch (message) {
    case rqm::MsgMouseDown:
      return pressObject(*this);
    case rqm::MsgClick:
      return clickObject(*this);
    case ModeNone:
    case ModeRun:
    case ModeEdit:
      mode = message;
      if (message == ModeEdit) {
        rqm::show(this, true);
      } else {
        handle(ObjApplyVisibility);
      }
      return rqm::MsgHandled;
    case ObjApplyVisibility:
      if (initiallyHidden != 0) {
        rqm::hide(this, true);
      } else {
        rqm::show(this, true);
      }
      return rqm::MsgHandled;
    case ObjFocusSelf:
      setSelected(1);
      return selected != 0 ? rqm::MsgHandled : rqm::MsgNotHandled;
    case ObjFocusClear:
      setSelected(0);
      moveLinkFocus(ObjFocusClear);
      return rqm::MsgHandled;
    case ObjFocusQuery:
      return selected != 0 || k > 0 ? rqm::MsgHandled : rqm::MsgNotHandled;
    case ObjFocusFirst:
      if (selected == 0) {
        const int32_t answer = handle(ObjFocusSelf);
        return answer != rqm::MsgNotHandled ? answer : moveLinkFocus(ObjFocusFirst);
      }
      setSelected(0);
      return moveLinkFocus(ObjFocusFirst);
    case ObjFocusNext:
      if (selected != 0) return handle(ObjFocusFirst);
      if (k == 0) return handle(ObjFocusSelf);
      return moveLinkFocus(ObjFocusNext);
    case ObjFocusPrev: {
      if (selected != 0) {
        setSelected(0);
        return rqm::MsgNotHandled;
      }
      const int32_t answer = moveLinkFocus(ObjFocusPrev);
      return answer != rqm::MsgNotHandled ? answer : handle(ObjFocusSelf);
    }
    case ObjFocusLast: {
      const int32_t answer = moveLinkFocus(ObjFocusLast);
      return answer != rqm::MsgNotHandled ? answer : handle(ObjFocusSelf);
    }
    case ObjIdentify:
      return rqm::MsgHandled;
    default:
      return rqm::MsgNotHandled;
  }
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
      return clickObject(*this);
    default:
      return rqm::MsgNotHandled;
  }
}

}  // namespace nuvra
