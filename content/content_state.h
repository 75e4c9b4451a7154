#pragma once

#include <cstdint>

#include "content/content_messages.h"
#include "content/hyper_text.h"
#include "graphics/rect.h"

namespace nuvra {

struct BookArchive;
class Card;
class PageObject;

// What the page content keeps as its single instance, `contentState`.
struct ContentState {
  // Published by the Reader while a book is open: where members (card files,
  // pictures) are read from, and the two cards of the page area. Null
  // otherwise; openMember then reads loose files of the current directory.
  const BookArchive* currentBookArchive = nullptr;
  Card* pageCard = nullptr;
  Card* backgroundCard = nullptr;

  // The click state, shared by every page object on either card. The page
  // object that received the previous press; compared by identity only,
  // never used to reach the object (it may be gone).
  const PageObject* lastPressed = nullptr;
  // Set by each press on an object: the press completes a double click and
  // the one before it landed on the same object.
  bool doublePress = false;
  // The page object that received the last click; the reader runs the event
  // named in handlerNameBuffer on its script.
  PageObject* clickedObject = nullptr;
  // The name of the event to run, NUL-terminated.
  char handlerNameBuffer[kHandlerNameSize] = {};

  // The position the next object without a position gets. Shared by both
  // cards and reset at the start of every load.
  vistel::Point placementCursor;

  // The layout of the hyper text being drawn or hit-tested.
  HyperLayout hyperLayout;

  // No book, no cards, no click: as before reading starts.
  void reset() { *this = ContentState{}; }
};

inline constinit ContentState contentState;

}  // namespace nuvra
