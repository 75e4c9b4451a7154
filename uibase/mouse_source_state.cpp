/*
 * Calls the mouse driver through the single register block in uiBase.mouse. Answers come back in
 * the same block, so a caller must read them before the next call overwrites them.
 */
#include "uibase/mouse_source_state.h"

#include "platform/machine.h"
#include "uibase/ui_base_state.h"

namespace rqm {

void callMouseDriver(uint16_t function, uint16_t bx, uint16_t cx, uint16_t dx) {
  uiBase.mouse.regs.ax = function;
  uiBase.mouse.regs.bx = bx;
  uiBase.mouse.regs.cx = cx;
  uiBase.mouse.regs.dx = dx;
  pc::machine().mouse().call(uiBase.mouse.regs);
}

vistel::Point mousePointerPosition() {
  callMouseDriver(pc::kMouseGetState);
  return vistel::Point{static_cast<int16_t>(uiBase.mouse.regs.cx),
                       static_cast<int16_t>(uiBase.mouse.regs.dx)};
}

}  // namespace rqm
