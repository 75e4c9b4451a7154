/*
 * Loads four registers into the global mouseState and passes them to the mouse driver, which
 * answers in the same block; the pointer position is then read from cx and dx.
 */
#include "uibase/mouse_state.h"

#include "platform/machine.h"

namespace rqm {

MouseSourceState mouseState;

void callMouseDriver(uint16_t function, uint16_t bx, uint16_t cx, uint16_t dx) {
  mouseState.regs.ax = function;
  mouseState.regs.bx = bx;
  mouseState.regs.cx = cx;
  mouseState.regs.dx = dx;
  pc::machine().mouse().call(mouseState.regs);
}

vistel::Point mousePointerPosition() {
  callMouseDriver(pc::kMouseGetState);
  return vistel::Point{static_cast<int16_t>(mouseState.regs.cx),
                       static_cast<int16_t>(mouseState.regs.dx)};
}

}  // namespace rqm
