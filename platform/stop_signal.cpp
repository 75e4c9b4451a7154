#include "platform/stop_signal.h"

#include <csignal>

namespace pc {
namespace {

volatile std::sig_atomic_t stopFlag = 0;
using Handler = void (*)(int);
Handler savedInterrupt = SIG_DFL;
Handler savedTerminate = SIG_DFL;

void onStopSignal(int signal) {
  stopFlag = 1;
  std::signal(signal, signal == SIGINT ? savedInterrupt : savedTerminate);
}

}  // namespace

void catchStopSignals() {
  stopFlag = 0;
  savedInterrupt = std::signal(SIGINT, SIG_IGN);
  // A program started where Ctrl+C is not for it (in the background) keeps it so.
  if (savedInterrupt != SIG_IGN) std::signal(SIGINT, onStopSignal);
  savedTerminate = std::signal(SIGTERM, onStopSignal);
}

bool stopRequested() {
  return stopFlag != 0;
}

void releaseStopSignals() {
  std::signal(SIGINT, savedInterrupt);
  std::signal(SIGTERM, savedTerminate);
  stopFlag = 0;
}

}  // namespace pc
