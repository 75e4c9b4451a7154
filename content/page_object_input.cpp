#include "content/page_object.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "content/card_focus.h"
#include "content/content_state.h"
#include "content/hyper_text.h"
#include "script/vocabulary.h"
#include "views/dispatcher.h"
#include "views/drawing.h"

// PageObject's part of the click and focus protocol: presses, clicks, the
// modes, the focus frame and the hot word that holds the focus.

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

}  // namespace

// The button was released over the object: the hot word under the press, or
// the object itself, names the event the reader is asked to run.
int32_t PageObject::recordClick() {
  contentState.clickedObject = this;
  const rqm::Event e = routedEvent();
  // An object that does not draw its text has no hot words to click.
  const int16_t k =
      (drawParts & DrawText) != 0 ? hitTestHotWord(text, textRect(), vistel::Point{e.x, e.y}) : 0;
  if (k > 0) {
    copyEventName(events::kClick);  // kept should the text have lost the word
    hotWordTarget(text, k, contentState.handlerNameBuffer, kHandlerNameSize);
  } else {
    copyEventName(contentState.doublePress ? events::kDoubleClick : events::kClick);
  }
  // A third quick press starts a new pair.
  if (contentState.doublePress) contentState.lastPressed = nullptr;
  return CmdDeliverClick;
}

int32_t PageObject::handle(int32_t message) {
  const int16_t k = text.selectedHotWord;
  switch (message) {
    case rqm::MsgMouseDown:
      return pressObject(*this);
    case rqm::MsgClick:
      return recordClick();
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
      if (initiallyHidden) {
        rqm::hide(this, true);
      } else {
        rqm::show(this, true);
      }
      return rqm::MsgHandled;
    case ObjFocusSelf:
      setSelected(true);
      return selected ? rqm::MsgHandled : rqm::MsgNotHandled;
    case ObjFocusClear:
      setSelected(false);
      moveLinkFocus(ObjFocusClear);
      return rqm::MsgHandled;
    case ObjFocusQuery:
      return selected || k > 0 ? rqm::MsgHandled : rqm::MsgNotHandled;
    case ObjFocusFirst:
      if (!selected) {
        const int32_t answer = handle(ObjFocusSelf);
        return answer != rqm::MsgNotHandled ? answer : moveLinkFocus(ObjFocusFirst);
      }
      setSelected(false);
      return moveLinkFocus(ObjFocusFirst);
    case ObjFocusNext:
      if (selected) return handle(ObjFocusFirst);
      if (k == 0) return handle(ObjFocusSelf);
      return moveLinkFocus(ObjFocusNext);
    case ObjFocusPrev: {
      if (selected) {
        setSelected(false);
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

// Only the hot words drawn on the screen take the focus; the others are
// stepped over as if the text did not hold them.
int32_t PageObject::moveLinkFocus(int32_t message) {
  const std::vector<bool> live =
      message == ObjFocusClear ? std::vector<bool>{} : liveHotWords(*this);
  const auto count = static_cast<int16_t>(live.size());
  const auto isLive = [&live](int16_t n) { return live[static_cast<size_t>(n - 1)]; };
  const auto firstFrom = [&](int16_t n) {
    for (; n >= 1 && n <= count; ++n)
      if (isLive(n)) return n;
    return int16_t{0};
  };
  const auto lastFrom = [&](int16_t n) {
    for (n = std::min(n, count); n >= 1; --n)
      if (isLive(n)) return n;
    return int16_t{0};
  };
  const int16_t old = text.selectedHotWord;
  int16_t k = old;
  switch (message) {
    case ObjFocusClear:
      k = 0;
      break;
    case ObjFocusFirst:
      k = firstFrom(1);
      break;
    case ObjFocusNext:
      k = firstFrom(static_cast<int16_t>(k + 1));
      break;
    case ObjFocusPrev:
      k = k == 0 ? lastFrom(count) : lastFrom(static_cast<int16_t>(k - 1));
      break;
    case ObjFocusLast:
      k = lastFrom(count);
      break;
    default:
      break;
  }
  if (k != old) {
    selectHotWord(text, k);
    rqm::redraw(this);  // the selected hot word is drawn inverted
  }
  return text.selectedHotWord > 0 ? rqm::MsgHandled : rqm::MsgNotHandled;
}

bool PageObject::setSelected(bool want) {
  // What is not on the screen takes no focus; it may still drop it.
  if (want && !isShown(*this)) return selected;
  if (want != selected && hasClickHandler(*this) && !isCovered(*this)) {
    selected = want;
    rqm::redrawFrame(this, visible, kFocusFrameWidth);
  }
  return selected;
}

}  // namespace nuvra
