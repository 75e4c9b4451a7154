#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/image.h"
#include "graphics/rect.h"
#include "platform/mouse_driver.h"
#include "uibase/constants.h"

namespace vistel {
struct Font;
struct Image;
}  // namespace vistel

namespace rqm {

class EventQueue;

// The mouse source's part of the window-system base (uiBase.mouse), shared by
// its files: the driver source, the cursor's visibility and the cursor's
// drawing.
struct MouseSourceState {
  bool present = false;
  pc::MouseRegisters regs;  // read back after every driver call
  EventQueue* queue = nullptr;
  uint32_t lastLeftTime = 0;  // of the last left event of either kind
  uint32_t lastRightTime = 0;
  uint32_t lastLeftDownTime = 0;
  uint32_t lastRightDownTime = 0;
  int32_t doubleClickTicks = kDefaultDoubleClickTicks;
  int16_t hideCount = -1;
  const vistel::Font* font = nullptr;
  int16_t glyph = kCursorOutlineGlyph;
  int16_t hotX = 0;
  int16_t hotY = 0;
  vistel::ImagePtr underCursor;
  bool drawn = false;  // underCursor holds what the drawn cursor covers
  vistel::Rect drawnRect;
  std::unique_ptr<std::vector<uint8_t>> savedState;
  const int16_t* colors = nullptr;
  // The cursor's painting, set up by initMouse: hiding and showing reach the
  // drawing only once a mouse source exists.
  void (*drawCursor)(int16_t x, int16_t y) = nullptr;
  void (*eraseCursor)() = nullptr;
};

void callMouseDriver(uint16_t function, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0);
vistel::Point mousePointerPosition();  // function 03h

// The cursor drawing itself (mouse_cursor.cpp).
void drawCursorAt(int16_t x, int16_t y);
void eraseDrawnCursor();

}  // namespace rqm
