#pragma once

#include <algorithm>
#include <cstdint>

namespace vistel {

// Screen coordinates: signed 16-bit, x to the right, y downwards.
struct Point {
  int16_t x = 0;
  int16_t y = 0;
  friend constexpr bool operator==(Point, Point) = default;
};

// Covers x1 <= x < x2 and y1 <= y < y2; empty when x2 <= x1 or y2 <= y1.
// Operations that produce an empty rectangle store it as (0, 0, 0, 0).
struct Rect {
  int16_t x1 = 0;
  int16_t y1 = 0;
  int16_t x2 = 0;
  int16_t y2 = 0;

  constexpr bool isEmpty() const { return x2 <= x1 || y2 <= y1; }
  constexpr int16_t width() const { return static_cast<int16_t>(x2 - x1); }
  constexpr int16_t height() const { return static_cast<int16_t>(y2 - y1); }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

constexpr Rect makeRect(int x1, int y1, int x2, int y2) {
  return Rect{static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
              static_cast<int16_t>(y2)};
}

// Intersection into out; an empty result becomes (0, 0, 0, 0). True when not empty.
constexpr bool intersect(const Rect& a, const Rect& b, Rect& out) {
  Rect r{std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
  if (r.isEmpty()) r = Rect{};
  out = r;
  return !r.isEmpty();
}

constexpr bool overlaps(const Rect& a, const Rect& b) {
  Rect r;
  return intersect(a, b, r);
}

// Moves each edge inwards; negative values grow the rectangle.
constexpr void inset(Rect& r, int16_t dx, int16_t dy) {
  r.x1 = static_cast<int16_t>(r.x1 + dx);
  r.y1 = static_cast<int16_t>(r.y1 + dy);
  r.x2 = static_cast<int16_t>(r.x2 - dx);
  r.y2 = static_cast<int16_t>(r.y2 - dy);
  if (r.isEmpty()) r = Rect{};
}

constexpr bool contains(const Rect& r, Point p) {
  return r.x1 <= p.x && p.x < r.x2 && r.y1 <= p.y && p.y < r.y2;
}

// Moves r, keeping its size, so that it is centred in outer (halves truncated toward zero).
constexpr void centerIn(Rect& r, const Rect& outer) {
  const int w = r.x2 - r.x1;
  const int h = r.y2 - r.y1;
  const int x = outer.x1 + (outer.x2 - outer.x1 - w) / 2;
  const int y = outer.y1 + (outer.y2 - outer.y1 - h) / 2;
  r = makeRect(x, y, x + w, y + h);
}

}  // namespace vistel
