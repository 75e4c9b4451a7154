#pragma once

#include <cstdint>

namespace nuvra {

class ScriptObject;

// What the script engine keeps as its single instance, `scriptState`.
struct ScriptState {
  // The holder whose handler line is running; null between lines. The
  // command interpreter takes it as the owner of timers and waits and as
  // where "pass" starts.
  ScriptObject* currentObject = nullptr;
  // The deliveries running now, one per nested dispatch and per
  // DeliveryScope alive.
  int deliveryDepth = 0;
  // Set when a delivery found the limit reached: every delivery nested in the
  // first one then fails at once, so that page changes unwinding from the
  // limit do not each start a new chain of events down to it. Cleared when
  // the first delivery ends.
  bool runaway = false;
  // Errors the delivery has shown (unknown commands, runaway nesting, no
  // memory for a message), for whoever wants to know a book's scripts failed.
  uint32_t errorsShown = 0;

  // No line running, no delivery.
  void reset() { *this = ScriptState{}; }
};

inline constinit ScriptState scriptState;

}  // namespace nuvra
