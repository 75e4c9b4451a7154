#pragma once

#include <cstdint>
#include <vector>

namespace pc {

class Backend;
class BiosClock;

// One thing the speaker did: a tone of hz (0 = silence) from startMs for durationMs.
struct SpeakerEvent {
  uint32_t hz = 0;
  uint64_t startMs = 0;
  uint64_t durationMs = 0;
};

// The PC speaker: a square wave at a frequency, or silence. Every change is
// also kept in a log that tests and the book tool read.
class PcSpeaker {
 public:
  PcSpeaker(Backend& backend, BiosClock& clock) : backend_(backend), clock_(clock) {}

  void on(uint32_t hz);
  void off();
  bool isOn() const { return hz_ != 0; }
  uint32_t frequency() const { return hz_; }

  // Closed tones and the silences between them, oldest first; the tone still
  // sounding is not in it, nor the quiet before the first tone.
  const std::vector<SpeakerEvent>& log() const { return log_; }
  void clearLog() { log_.clear(); }

 private:
  void close();

  Backend& backend_;
  BiosClock& clock_;
  uint32_t hz_ = 0;
  uint64_t sinceMs_ = 0;
  std::vector<SpeakerEvent> log_;
};

}  // namespace pc
