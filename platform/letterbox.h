#pragma once

namespace pc {

// Where the 640 x 480 screen lies in a window: scaled by a whole factor when
// the window has room for one, centred, with black bars round it.
struct Letterbox {
  double scale = 1;
  int x = 0, y = 0;           // top-left corner of the screen in the window
  int width = 0, height = 0;  // its size in the window
};

Letterbox fitScreen(int windowWidth, int windowHeight);

// Window coordinates to screen pixels, clamped to the screen.
void windowToScreen(const Letterbox& box, int wx, int wy, int& sx, int& sy);

// The largest whole scale at which the window, with its frame, fits on a
// desktop area of the given size; at least 1.
int initialScale(int desktopWidth, int desktopHeight);

}  // namespace pc
