#pragma once

#include <cstdint>

namespace nuvra {

// What the Reader follows of the page changes under way, so that the events
// they send cannot pull the ground from under them.
struct PageChanges {
  // Counts the page changes made, nested ones included.
  uint32_t count = 0;
  // Counts the emptying of either card, which frees the scripts and objects
  // on it: a handler whose holder went with them must not go on.
  uint32_t cardClears = 0;
  // Set while a page change sends "@closePage" and "@closeBkg".
  bool leavingPage = false;
  // A "quit" asked for by those events, carried out once the change is done.
  bool quitAfterChange = false;
};

}  // namespace nuvra
