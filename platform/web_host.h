#pragma once

#include <cstdint>

// The page's side of the web back end, in platform/web_host.js.
extern "C" {
// Sleeps up to ms milliseconds; nuvra_host_wake ends it early.
void nuvra_host_wait(uint32_t ms);
void nuvra_host_wake();
// The area of the 640 x 480 RGBA frame at rgba, put on the canvas.
void nuvra_host_put(const uint32_t* rgba, int x, int y, int width, int height);
void nuvra_host_blank();
// The canvas's room in CSS pixels and the device pixels in one: out[0..2].
void nuvra_host_room(double* out);
void nuvra_host_set_size(double cssWidth, double cssHeight);
// The canvas in the window: left, top, width, height in CSS pixels.
void nuvra_host_canvas_rect(double* out);
void nuvra_host_tone(uint32_t hz);
// The page keeps the files that changed; returns once they are kept.
void nuvra_host_keep_files();
}
