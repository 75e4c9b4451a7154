#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/translation.h"

namespace pc {

class HeadlessBackend;
class Machine;

// The platform's single instances: the machine the program runs on, the DOS
// version it reports, the translation of the interface's texts and who is
// told of changed files. The heap accounting is not among them: it lives in
// platform/heap.cpp, constant-initialised, because it counts blocks made
// before the first machine and freed after the last.
struct PlatformState {
  // Packed major << 8 | minor, so that a read never sees half of a change.
  static constexpr uint16_t kDefaultDosVersion = 0x0700;

  std::unique_ptr<Machine> machine;     // null until a start, and after stopMachine
  HeadlessBackend* headless = nullptr;  // the machine's back end when it is the headless one
  std::atomic<uint16_t> dosVersion{kDefaultDosVersion};
  std::unique_ptr<Translations> translations;  // null: the source texts
  void (*filesChanged)() = nullptr;            // see setFilesChangedObserver

  // Stops the machine and the translation, reports DOS 7.0 again and tells
  // no one of changed files: the state of a program that has not started yet.
  void reset();
};

PlatformState& platformState();

}  // namespace pc
