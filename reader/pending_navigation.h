#pragma once

#include <cstdint>
#include <string_view>

#include "support/page_name.h"

namespace nuvra {

// The one navigation a message may ask for; sendMessage carries it out after
// the message has been handled.
enum PendingAction : int16_t {
  PendingNone = 0,
  PendingGo = 1,
  PendingGosub = 2,
  PendingReturn = 3,
  PendingGoBack = 4,
  PendingRun = 5,
  PendingQuit = 6,
};

// What the running message asked for: the command interpreter records it,
// sendMessage takes it and carries it out.
struct PendingNavigation {
  int16_t action = PendingNone;
  PageName targetPage;   // of "go" and "gosub"
  bool noTrail = false;  // the page left is not added to the trail

  // Records a page change; a later one of the same message replaces it, but
  // a noTrail once set stays.
  void ask(int16_t newAction, std::string_view target, bool withoutTrail) {
    action = newAction;
    targetPage.assign(target);
    if (withoutTrail) noTrail = true;
  }
  // Nothing asked for. The target page is left: only a change reads it, and
  // each sets it.
  void clear() {
    action = PendingNone;
    noTrail = false;
  }
  // The request, which is cleared.
  PendingNavigation take() {
    const PendingNavigation taken = *this;
    clear();
    return taken;
  }
};

}  // namespace nuvra
