#pragma once

#include <cstdint>
#include <functional>

namespace pc {

class Backend;

// The BIOS tick counter: 18.2 ticks per second since the machine started.
// Real time comes from the back end's monotonic clock; a virtual clock moves
// only when told to, so tests control time exactly.
class BiosClock {
 public:
  static constexpr uint32_t kTicksPerTenSeconds = 182;

  explicit BiosClock(Backend& backend) : backend_(backend) {}

  uint32_t ticks() const;
  uint64_t milliseconds() const;  // since the machine started

  void useVirtualTime(bool on);
  // A virtual clock from 0, as at power-on: what the real clock ran meanwhile
  // (however long starting the machine took) does not carry over.
  void startVirtualTime() {
    virtual_ = true;
    virtualMs_ = 0;
  }
  bool isVirtual() const { return virtual_; }
  void advance(uint64_t ms);  // virtual clock only

  // Blocks for ms milliseconds (the virtual clock just advances). Input keeps
  // arriving in the BIOS buffers meanwhile, as on the real machine.
  void delay(uint32_t ms);
  // Runs at the start of every delay: the machine presents what has been
  // drawn, so that the screen shows it while the program waits.
  void setBeforeDelay(std::function<void()> hook) { beforeDelay_ = std::move(hook); }

 private:
  Backend& backend_;
  std::function<void()> beforeDelay_;
  bool virtual_ = false;
  uint64_t virtualMs_ = 0;
  uint64_t startMs_ = 0;
  bool started_ = false;
};

}  // namespace pc
