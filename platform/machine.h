#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/bios_clock.h"
#include "platform/bios_keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/pc_speaker.h"
#include "platform/vector_table.h"
#include "platform/video_bios.h"

namespace pc {

class HeadlessBackend;

// The emulated PC: its devices and the back end that shows and feeds them.
// There is one machine per process (platform/platform_state.h), reached
// through `machine()`.
class Machine {
 public:
  explicit Machine(std::unique_ptr<Backend> backend);
  ~Machine();

  VideoBios& video() { return video_; }
  const VideoBios& video() const { return video_; }
  VectorTable& vectors() { return vectors_; }
  BiosClock& clock() { return clock_; }
  BiosKeyboard& keyboard() { return keyboard_; }
  MouseDriver& mouse() { return mouse_; }
  PcSpeaker& speaker() { return speaker_; }
  Backend& backend() { return *backend_; }

  // One turn of the machine: presents the screen if it changed since the last
  // present, then takes host input, waiting at most maxWaitMs for it.
  void service(uint32_t maxWaitMs = 0);
  // Presents now if anything changed (drawing code need not call it).
  void presentIfChanged();
  // The screen's pixel values as last presented.
  const std::vector<uint8_t>& presentedScreen() const { return presented_; }
  // Sets the display combination code from whether the back end has a
  // display: active VGA colour (08h) when it has, none (00h/00h) otherwise.
  void applyDisplayCombination();

  // Observers of things a reader notices, for the book tool and tests.
  std::function<void(const std::string& program, const std::vector<std::string>& args)>
      onRunProgram;
  // Set by the book tool (unless it is given --allow-run) and by fuzzers of
  // scripts: runProgram still tells onRunProgram but starts nothing and
  // reports the run as refused.
  bool refuseRuns = false;

 private:
  std::unique_ptr<Backend> backend_;
  VideoBios video_;
  VectorTable vectors_;
  BiosClock clock_;
  BiosKeyboard keyboard_;
  MouseDriver mouse_;
  PcSpeaker speaker_;
  std::vector<uint8_t> presented_;
  uint32_t presentedPaletteVersion_ = ~0u;
  bool presentedVisible_ = false;
};

// The machine started last. Using it before any start (or after
// stopMachine) is a fault of the program: it aborts with a diagnostic.
Machine& machine();

// Starts the machine with a real SDL2 window when a display is there, and
// headless otherwise. Tests and the book tool start a headless one instead.
Machine& startMachine();
Machine& startHeadlessMachine();
// Replaces the machine with one on backend; headless is that back end when it
// is the headless one, else null. The two starts above go through it.
Machine& installMachine(std::unique_ptr<Backend> backend, HeadlessBackend* headless);
HeadlessBackend* headlessBackend();  // null when the machine is not headless
void stopMachine();

}  // namespace pc
