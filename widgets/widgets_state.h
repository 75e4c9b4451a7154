#pragma once

#include <array>

#include "widgets/message_observer.h"

namespace rqm {

// What the widgets keep as their single instance, `widgets`.
struct WidgetsState {
  // Every message shown is formatted here first: the box is modal, so calls
  // never overlap. A longer message is cut to fit.
  std::array<char, 1024> messageBuffer{};
  MessageObserver messageObserver;  // see setMessageObserver

  // No observer, an empty buffer.
  void reset() { *this = WidgetsState{}; }
};

inline WidgetsState widgets;

}  // namespace rqm
