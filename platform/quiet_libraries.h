#pragma once

namespace pc {

// The libraries SDL2 loads talk on standard error by themselves: ALSA lists
// its failed lookups when a machine has no sound card, the Wayland client
// complains of a missing XDG_RUNTIME_DIR before SDL falls back to another
// video driver. The program says what the user must know in its own words,
// so what these libraries say goes nowhere.

// While one lives, whatever the process writes to standard error is dropped.
// For calls into those libraries on the program's only thread, before the
// sound thread runs or while it stops.
class StderrSilencer {
 public:
  StderrSilencer();
  ~StderrSilencer();
  StderrSilencer(const StderrSilencer&) = delete;
  StderrSilencer& operator=(const StderrSilencer&) = delete;

 private:
  int saved_ = -1;  // the real standard error, while it is replaced
};

// Gives the ALSA library, when the process has loaded it, a handler that
// drops its messages, so that the sound thread stays quiet too (an underrun
// on a busy machine). Nothing when ALSA is not loaded.
void silenceAlsa();

}  // namespace pc
