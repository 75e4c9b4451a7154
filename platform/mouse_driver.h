#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace pc {

class VectorTable;
class BiosClock;

// Event-handler condition bits of function 0Ch.
inline constexpr uint16_t kMouseMoved = 0x01;
inline constexpr uint16_t kMouseLeftDown = 0x02;
inline constexpr uint16_t kMouseLeftUp = 0x04;
inline constexpr uint16_t kMouseRightDown = 0x08;
inline constexpr uint16_t kMouseRightUp = 0x10;

// Function numbers (AX) of the driver calls.
inline constexpr uint16_t kMouseReset = 0x00;
inline constexpr uint16_t kMouseGetState = 0x03;
inline constexpr uint16_t kMouseSetPosition = 0x04;
inline constexpr uint16_t kMouseHorizontalRange = 0x07;
inline constexpr uint16_t kMouseVerticalRange = 0x08;
inline constexpr uint16_t kMouseSetHandler = 0x0C;
inline constexpr uint16_t kMouseMickeyRatio = 0x0F;
inline constexpr uint16_t kMouseStateSize = 0x15;
inline constexpr uint16_t kMouseSaveState = 0x16;
inline constexpr uint16_t kMouseRestoreState = 0x17;
inline constexpr uint16_t kMouseSoftwareReset = 0x21;
// What reset answers in AX when a driver is there, and the buttons it reports.
inline constexpr uint16_t kMousePresent = 0xFFFF;
inline constexpr uint16_t kMouseButtonCount = 2;

inline constexpr uint16_t kMouseButtonLeft = 0x01;
inline constexpr uint16_t kMouseButtonRight = 0x02;

using MouseEventHandler = std::function<void(uint16_t conditions, int16_t x, int16_t y)>;

// The register block of a mouse-driver call (INT 33h).
struct MouseRegisters {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  std::vector<uint8_t>* stateBuffer = nullptr;  // ES:DX of functions 16h and 17h
  const MouseEventHandler* handler = nullptr;   // ES:DX of function 0Ch (null removes it)
};

// A mouse driver with the functions the window system uses: 00h reset,
// 03h position and buttons, 04h set position, 07h/08h ranges, 0Ch event
// handler, 0Fh mickey ratio, 15h/16h/17h state size, save and restore,
// 21h software reset. It is present when vector 33h points at it.
class MouseDriver {
 public:
  MouseDriver(VectorTable& vectors, BiosClock& clock);

  // Installs or removes the driver (vector 33h); a machine may have none.
  void install();
  void uninstall();
  bool installed() const;

  void call(MouseRegisters& regs);  // INT 33h with AX as the function

  // Host side: the pointer moved to (x, y) in screen pixels, or buttons changed.
  // Calls the registered handler with the conditions that match its mask.
  void hostMove(int16_t x, int16_t y);
  void hostButtons(uint16_t buttons);
  // Both together, as one driver event (movement first in the conditions).
  void hostEvent(int16_t x, int16_t y, uint16_t buttons);

  int16_t x() const { return x_; }
  int16_t y() const { return y_; }
  uint16_t buttons() const { return buttons_; }

 private:
  void reset();
  void deliver(uint16_t conditions);
  void saveState(std::vector<uint8_t>& out);
  void restoreState(const std::vector<uint8_t>& in);
  void clampPosition();

  // Saved handlers are kept here, the state buffer holding only the slot, so
  // that saving the state around a program run allocates nothing.
  static constexpr size_t kSavedHandlerSlots = 4;

  VectorTable& vectors_;
  BiosClock& clock_;
  int16_t x_ = 320, y_ = 240;
  uint16_t buttons_ = 0;
  int16_t minX_ = 0, maxX_ = 639, minY_ = 0, maxY_ = 479;
  uint16_t mickeyX_ = 8, mickeyY_ = 16;
  uint16_t handlerMask_ = 0;
  MouseEventHandler handler_;
  bool handlerSet_ = false;
  MouseEventHandler savedHandlers_[kSavedHandlerSlots];
  uint16_t nextSavedSlot_ = 0;
};

}  // namespace pc
