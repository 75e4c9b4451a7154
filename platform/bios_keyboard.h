#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace pc {

class VectorTable;

// Shift-flags byte bits, as the BIOS keeps them.
inline constexpr uint8_t kShiftRight = 0x01;
inline constexpr uint8_t kShiftLeft = 0x02;
inline constexpr uint8_t kShiftCtrl = 0x04;
inline constexpr uint8_t kShiftAlt = 0x08;
inline constexpr uint8_t kShiftScrollLock = 0x10;
inline constexpr uint8_t kShiftNumLock = 0x20;
inline constexpr uint8_t kShiftCapsLock = 0x40;
inline constexpr uint8_t kShiftInsert = 0x80;

// The keyboard controller, the BIOS keyboard interrupt handler and the BIOS
// keyboard buffer. A key stroke from the host is latched in the controller and
// interrupt 09h is raised; the BIOS handler that the vector points at first
// moves the latched key word into the buffer (16 words, as the BIOS's).
class BiosKeyboard {
 public:
  static constexpr size_t kBufferWords = 16;

  explicit BiosKeyboard(VectorTable& vectors);

  // Host side: a key word (scan code << 8 | character) and the shift flags at
  // that moment. Raises interrupt 09h.
  void pressKey(uint16_t keyWord, uint8_t shiftFlags);
  void setShiftFlags(uint8_t flags) { shift_ = flags; }

  // BIOS services.
  bool keyWaiting() const { return !buffer_.empty(); }
  uint16_t readKey();  // removes it; 0 when none
  uint8_t shiftFlags() const { return shift_; }

  // The original BIOS handler (what vector 09h held at power-on) stores the
  // latched key in the buffer; a full buffer drops it.
  void biosInterruptHandler();

 private:
  VectorTable& vectors_;
  std::deque<uint16_t> buffer_;
  uint16_t latched_ = 0;
  bool hasLatched_ = false;
  uint8_t shift_ = 0;
};

}  // namespace pc
