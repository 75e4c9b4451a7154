#pragma once

#include <cstdint>

#include "content/content_messages.h"

namespace nuvra {

class PageObject;

// Program-wide click state, shared by every page object on either card.

// The page object that received the previous press; compared by identity
// only, never used to reach the object (it may be gone).
inline const PageObject* lastPressed = nullptr;
// Set by each press on an object: the press completes a double click and the
// one before it landed on the same object.
inline int16_t doublePress = 0;
// The page object that received the last click; the reader runs the event
// named in handlerNameBuffer on its script.
inline PageObject* clickedObject = nullptr;
// The name of the event to run, NUL-terminated.
inline char handlerNameBuffer[kHandlerNameSize] = {};

}  // namespace nuvra
