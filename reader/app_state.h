#pragma once

#include <array>
#include <memory>
#include <vector>

#include "graphics/machine_state.h"
#include "reader/reader_observers.h"
#include "reader/timers.h"

namespace nuvra {

class Reader;
class ScriptObject;

// What the reader keeps as its single instance, `appState`.
struct AppState {
  // The one Reader, for the idle function and the timers; null when none
  // exists.
  Reader* reader = nullptr;
  // The program's timers, oldest first; new ones are appended.
  std::vector<std::unique_ptr<Timer>> timerList;
  // The holder and message of the timer that fired during the current poll:
  // a fixed buffer, so that no run leaves the last message on the far heap.
  ScriptObject* firedTarget = nullptr;
  std::array<char, Timer::kMaxDeliveredText + 1> firedText{};
  // What a reader would notice, for the book tool and tests to watch.
  ReaderObservers observers;
  // The machine as it was before the reader touched it (vectors, video mode
  // and palette): captured by the entry point, put back while another
  // program runs.
  vistel::MachineState startMachineState{};
  // Set by the book tool given --allow-run: programs start without a
  // question, as they do when NUVRA_ALLOW_RUN is 1.
  bool runWithoutAsking = false;

  // No Reader, no timer, no observer: as before the entry point.
  void reset() { *this = AppState{}; }
};

inline AppState appState;

}  // namespace nuvra
