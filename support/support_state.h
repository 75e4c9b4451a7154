#pragma once

#include "support/globuf.h"

namespace nuvra {

// What the reader's support keeps as its single instance, `supportState`.
struct SupportState {
  // The one shared text buffer, made by static initialisation before the
  // entry point and freed after it, as the loaders expect it to be there
  // for the whole run.
  Globuf globuf;

  // The buffer free again, as it was made.
  void reset() { globuf.isFree = globuf.buffer != nullptr; }
};

inline SupportState supportState;

}  // namespace nuvra
