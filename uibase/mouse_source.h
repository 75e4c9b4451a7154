#pragma once

#include <cstdint>

#include "graphics/rect.h"

namespace vistel {
struct Font;
}  // namespace vistel

namespace rqm {

class EventQueue;

// The mouse source: a handler registered with the mouse driver posts button
// events to the queue and moves the software cursor, which is drawn from a
// font with the screen under it saved and put back. Every operation except
// initMouse does nothing, or answers 0 or (0, 0), when no mouse is present.

// Detects the driver (vector 33h) and registers the handler.
void initMouse(EventQueue* queue);
// Frees the cursor save area and resets the driver, which drops the handler.
void shutdownMouse();
bool mousePresent();

// Nesting: each hideCursor needs its showCursor before the cursor shows again.
// A call that draws or erases the cursor leaves the clip at the whole screen.
void showCursor();
void hideCursor();
int16_t cursorHideCount();  // 0 while shown, negative while hidden

void setMousePos(vistel::Point p);
void getMousePos(vistel::Point& out);
// Whether any button of the mask (kButtonLeft, kButtonRight) is down.
bool buttonsDown(uint16_t mask);
// Whether the queue's last taken event is a press and no event of that button
// has been posted since.
bool isButtonStillDown();
void setMouseRange(const vistel::Rect& r);
void setMickeyRatio(int16_t horizontal, int16_t vertical);
void setDoubleClickTicks(int32_t ticks);

// The cursor draws glyph g of the font in colour table entry
// kSchemeCursorOutline and glyph g + 1 over it in kSchemeCursorInside; the
// hot spot is the pointer's place in the glyph cell.
void setCursorShape(const vistel::Font* font, int16_t hotX, int16_t hotY);
void setCursorGlyph(int16_t glyph);
// The colour table the cursor reads when it draws (the window system's
// colour scheme); without one it draws in white and black.
void setCursorColorTable(const int16_t* table);
// The screen rectangle the cursor covers while shown (empty while hidden).
vistel::Rect cursorRect();

// The handler registered with the driver, called with the condition bits
// (pc::kMouseMoved...) and the pointer position. Reached directly only for
// combinations a real driver reports but the host cannot produce.
void mouseHandler(uint16_t conditions, int16_t x, int16_t y);

// Around running another program: the driver's state is kept in a block.
void saveMouseDriverState();
void restoreMouseDriverState();

}  // namespace rqm
