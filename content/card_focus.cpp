/*
 * Moves the keyboard focus through a card as a chain: the card itself, then its children in list
 * order, with a child asked to move within itself before the focus goes on to a sibling. No single
 * variable records the holder: card.selected speaks for the card, and the children are queried
 * afresh on each call. Covering is judged from bounds among siblings and, for the background, from
 * the page card in contentState as well.
 */
#include "content/card_focus.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "content/card.h"
#include "content/content_state.h"
#include "content/hyper_text.h"
#include "content/page_object.h"
#include "script/script_object.h"
#include "script/vocabulary.h"
#include "support/color_code.h"
#include "views/drawing.h"

namespace nuvra {
namespace {

// Shared edges count as enclosed: bounds (10, 10)-(50, 30) lie inside an equal rectangle, but not
// inside one whose x2 is 49.
bool encloses(const vistel::Rect& outer, const vistel::Rect& inner) {
  return outer.x1 <= inner.x1 && outer.y1 <= inner.y1 && inner.x2 <= outer.x2 &&
         inner.y2 <= outer.y2;
}

// View::parent is spelled out because a page object also has a ScriptObject::parent, which links
// scripts and not views.
bool belongsToPageCard(const PageObject& object) {
  return contentState.pageCard != nullptr &&
         (&object == contentState.pageCard || object.View::parent == contentState.pageCard);
}

PageObject* asPageObject(rqm::View* view) {
  return dynamic_cast<PageObject*>(view);
}

// The first object of the card holding the focus, itself or by a hot word.
rqm::View* focusedObject(Card& card) {
  for (rqm::View* v = card.firstChild; v != nullptr; v = v->next) {
    if (v->handle(ObjFocusQuery) == rqm::MsgHandled) return v;
  }
  return nullptr;
}

// Sends message to the views from first on (forwards or backwards) until one
// answers other than -1; true when one did.
bool offerForwards(rqm::View* first, int32_t message) {
  for (rqm::View* v = first; v != nullptr; v = v->next) {
    if (v->handle(message) != rqm::MsgNotHandled) return true;
  }
  return false;
}

bool offerBackwards(rqm::View* last, int32_t message) {
  for (rqm::View* v = last; v != nullptr; v = v->prev) {
    if (v->handle(message) != rqm::MsgNotHandled) return true;
  }
  return false;
}

rqm::View* lastChild(Card& card) {
  return card.firstChild != nullptr ? card.firstChild->lastSibling() : nullptr;
}

// The card takes the focus itself only when its fill is opaque.
bool takeCardFocus(Card& card) {
  // The result is read back from selected instead of being assumed, so a card that did not take
  // the focus lets the caller try elsewhere.
  if (paintsEveryPixel(card.fillCode)) card.setSelected(true);
  return card.selected;
}

}  // namespace

bool isCovered(const PageObject& object) {
  const vistel::Rect r = object.bounds;
  for (const rqm::View* v = object.next; v != nullptr; v = v->next) {
    if (encloses(v->bounds, r)) return true;
  }
  // The page card lies above the background, so only views outside it go on to be tested against
  // it and its objects.
  if (belongsToPageCard(object) || contentState.pageCard == nullptr) return false;
  if (contentState.pageCard->handle(ObjOpaqueQuery) == rqm::MsgHandled) return true;
  for (const rqm::View* v = contentState.pageCard->firstChild; v != nullptr; v = v->next) {
    if (encloses(v->bounds, r)) return true;
  }
  return false;
}

void setCardMode(Card& card, int32_t mode) {
  // The focus goes first, so the objects get ObjFocusClear while they are still in their old mode.
  moveCardFocus(card, ObjFocusClear);
  card.cardMode = mode;
  for (rqm::View* v = card.firstChild; v != nullptr; v = v->next)
    v->handle(mode);
}

int16_t moveCardFocus(Card& card, int32_t message) {
  // Without objects no message changes anything; the answer just reports card.selected.
  if (card.firstChild == nullptr) return card.selected ? 1 : 0;
  rqm::View* holder = focusedObject(card);
  switch (message) {
    case ObjFocusClear:
      card.setSelected(false);
      if (holder != nullptr) holder->handle(ObjFocusClear);
      break;
    case ObjFocusFirst:
      moveCardFocus(card, ObjFocusClear);
      if (!takeCardFocus(card)) offerForwards(card.firstChild, ObjFocusFirst);
      break;
    case ObjFocusNext:
      if (holder != nullptr) {
        // The holder may still have a further hot word to go to. Only when it declines does the
        // focus leave it for a later sibling.
        if (holder->handle(ObjFocusNext) == rqm::MsgNotHandled) {
          holder->handle(ObjFocusClear);
          offerForwards(holder->next, ObjFocusFirst);  // none may take it: the card loses the focus
        }
      } else if (card.selected) {
        card.setSelected(false);
        offerForwards(card.firstChild, ObjFocusFirst);
      } else {
        moveCardFocus(card, ObjFocusFirst);
      }
      break;
    case ObjFocusPrev:
      // With this case taken out, the last branch below can rely on holder being non-null.
      // Stepping back from the card leaves nothing focused, so the next ObjFocusPrev starts again
      // from the last object.
      if (!card.selected && holder == nullptr) {
        moveCardFocus(card, ObjFocusLast);
      } else if (card.selected) {
        card.setSelected(false);
      } else if (holder->handle(ObjFocusPrev) == rqm::MsgNotHandled) {
        holder->handle(ObjFocusClear);
        if (!offerBackwards(holder->prev, ObjFocusLast)) takeCardFocus(card);
      }
      break;
    case ObjFocusLast:
      moveCardFocus(card, ObjFocusClear);
      if (!offerBackwards(lastChild(card), ObjFocusLast)) takeCardFocus(card);
      break;
    default:
      break;
  }
  return card.selected || focusedObject(card) != nullptr ? 1 : 0;
}

PageObject* focusHolder(Card& card) {
  if (card.selected) return &card;
  return asPageObject(focusedObject(card));
}

void eventNameForFocus(PageObject& object) {
  // The click event is written first as the fallback: hotWordTarget leaves the buffer alone when
  // it finds no link number k.
  std::strcpy(contentState.handlerNameBuffer, events::kClick);
  const int16_t k = object.text.selectedHotWord;
  if (k > 0) hotWordTarget(object.text, k, contentState.handlerNameBuffer, kHandlerNameSize);
}

}  // namespace nuvra
