#include "graphics/draw_state.h"
#include "uibase/mouse_source.h"
#include "uibase/mouse_source_state.h"
#include "uibase/ui_base_state.h"

namespace rqm {

// showCursor and hideCursor keep the position, colours, raster op, pattern and
// font of the caller, but not its clip: after drawing or erasing the cursor
// the clip is the whole screen.

void showCursor() {
  MouseSourceState& m = uiBase.mouse;
  if (!m.present || m.hideCount >= 0) return;
  if (m.hideCount == -1 && m.drawCursor != nullptr) {
    vistel::DrawStateSaver saver;
    const vistel::Point p = mousePointerPosition();
    m.drawCursor(p.x, p.y);
  }
  ++m.hideCount;
}

void hideCursor() {
  MouseSourceState& m = uiBase.mouse;
  if (!m.present) return;
  if (m.hideCount-- == 0 && m.eraseCursor != nullptr) {
    vistel::DrawStateSaver saver;
    m.eraseCursor();
  }
}

int16_t cursorHideCount() {
  return uiBase.mouse.present ? uiBase.mouse.hideCount : 0;
}

vistel::Rect cursorRect() {
  return uiBase.mouse.drawn ? uiBase.mouse.drawnRect : vistel::Rect{};
}

void setCursorColorTable(const int16_t* table) {
  uiBase.mouse.colors = table;
}

}  // namespace rqm
