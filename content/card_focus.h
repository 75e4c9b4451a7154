#pragma once

#include <cstdint>

namespace nuvra {

class Card;
class PageObject;

// Keyboard focus on a card: the card itself (when its fill is opaque and its
// script has a click handler), then its objects in file order, each followed
// by its hot words in text order.

// Clears the card's focus, stores mode as cardMode and sends it to each
// object, in list order.
void setCardMode(Card& card, int32_t mode);

// Moves the focus inside the card with one of ObjFocusClear, ObjFocusFirst,
// ObjFocusNext, ObjFocusPrev or ObjFocusLast; 1 when the card or one of its
// objects holds the focus afterwards.
int16_t moveCardFocus(Card& card, int32_t message);

// The card when it is selected, else its first object holding the focus
// (itself or through a hot word); null when nothing on the card has it.
PageObject* focusHolder(Card& card);

// Puts the event Enter runs on the object into handlerNameBuffer: the
// selected hot word's target, else "@click".
void eventNameForFocus(PageObject& object);

// An object is covered, and cannot change its focus, when a later sibling's
// bounds hold all of its own, hidden or not; objects of the background (and
// the background card) also when the page card is opaque or one of its
// objects holds their bounds.
bool isCovered(const PageObject& object);

}  // namespace nuvra
