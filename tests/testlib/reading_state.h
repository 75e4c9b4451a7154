#pragma once

#include <string>

#include "content/card.h"
#include "reader/app_state.h"
#include "reader/reader.h"
#include "reader/timers.h"
#include "script/dispatch.h"
#include "support/globuf.h"
#include "views/view.h"

// Rules a reading keeps between two messages, each giving what is wrong in
// a sentence, or nothing when the rule holds.
namespace testlib {

// Whether p is one of the card's objects, as a view or as a script holder.
inline bool isObjectOf(nuvra::Card& card, const void* p) {
  for (rqm::View* v = card.firstChild; v != nullptr; v = v->next) {
    if (static_cast<const void*>(v) == p) return true;
    if (static_cast<const void*>(
            static_cast<nuvra::ScriptObject*>(dynamic_cast<nuvra::PageObject*>(v))) == p)
      return true;
  }
  return false;
}

// A script holder that still exists: the reader, a card or an object of a card.
inline bool isLiveHolder(nuvra::Reader& reader, const nuvra::ScriptObject* holder) {
  return holder == &reader.script() || holder == reader.pageCard ||
         holder == reader.backgroundCard || isObjectOf(*reader.pageCard, holder) ||
         isObjectOf(*reader.backgroundCard, holder);
}

// A timer or blinker that belongs to something already destroyed would fire
// into freed memory.
inline std::string timersProblem(nuvra::Reader& reader) {
  for (const auto& timer : nuvra::appState.timerList) {
    if (timer->owner != nullptr && !isLiveHolder(reader, timer->owner))
      return "a timer belongs to a script holder that is gone";
    if (rqm::View* target = timer->blinkTarget(); target != nullptr &&
                                                  !isObjectOf(*reader.pageCard, target) &&
                                                  !isObjectOf(*reader.backgroundCard, target))
      return "a blinker blinks a view that is gone";
  }
  return {};
}

// Nothing of one delivery is left over, and the stack and the trail are
// within their sizes.
inline std::string deliveryProblem(const nuvra::Reader& reader) {
  if (reader.pending.action != nuvra::PendingNone || reader.pending.noTrail)
    return "a navigation is left pending";
  if (nuvra::deliveryDepth() != 0) return "a delivery did not unwind";
  if (!nuvra::globuf().isFree) return "Globuf was not given back";
  if (reader.gosubStack.count > reader.gosubStack.capacity)
    return "the gosub stack is past its size";
  if (reader.trail.count > reader.trail.capacity) return "the trail is past its size";
  return {};
}

}  // namespace testlib
