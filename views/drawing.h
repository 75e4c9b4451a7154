#pragma once

#include <cstdint>

#include "graphics/rect.h"

namespace rqm {

class View;

// Paints a view and its descendants within the current clip rectangle.
void drawTree(View* view);
// Repaints everything that shows through rect, in painting order, clipped to it.
void redrawArea(View* view, const vistel::Rect& rect);
void redraw(View* view);  // the view's visible rectangle
// Repaints the four bands of the given width along the inside of rect.
void redrawFrame(View* view, const vistel::Rect& rect, int16_t width);

// Hiding repaints what was beneath when repaint is set; neither does anything
// when the view is already in that state.
void hide(View* view, bool repaint);
void show(View* view, bool repaint);
void setVisible(View* view, bool visible, bool repaint);

}  // namespace rqm
