// Points, sizes, rectangles and regions in whole pixels, for the forms, the drawing component and
// every window system under them. Needs no toolkit.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace varnok {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool operator==(const Size&) const = default;
};

// A rectangle of pixels; Right() and Bottom() are the first column and row outside it.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  static Rect FromSize(Size size) { return {0, 0, size.width, size.height}; }
  int Right() const { return left + width; }
  int Bottom() const { return top + height; }
  Point TopLeft() const { return {left, top}; }
  Size GetSize() const { return {width, height}; }
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  int64_t Area() const { return IsEmpty() ? 0 : static_cast<int64_t>(width) * height; }
  bool Contains(Point p) const {
    return p.x >= left && p.x < Right() && p.y >= top && p.y < Bottom();
  }
  bool Contains(const Rect& r) const {
    return r.IsEmpty() || (!IsEmpty() && r.left >= left && r.top >= top && r.Right() <= Right() &&
                           r.Bottom() <= Bottom());
  }
  // Empty (all zero) when they do not overlap.
  Rect Intersected(const Rect& o) const {
    const int l = std::max(left, o.left);
    const int t = std::max(top, o.top);
    const int r = std::min(Right(), o.Right());
    const int b = std::min(Bottom(), o.Bottom());
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
  }
  bool Intersects(const Rect& o) const { return !Intersected(o).IsEmpty(); }
  Rect Translated(Point by) const { return {left + by.x, top + by.y, width, height}; }
  Rect Translated(int dx, int dy) const { return {left + dx, top + dy, width, height}; }
  bool operator==(const Rect&) const = default;
};

// A set of pixels as rectangles that do not overlap. Adding keeps the rectangles few where the
// pieces line up (rows of a band, columns of a strip), which is what a window system is handed.
class Region {
 public:
  Region() = default;
  Region(const Rect& r) {  // NOLINT: a rectangle is a region
    if (!r.IsEmpty()) rects_.push_back(r);
  }

  bool IsEmpty() const { return rects_.empty(); }
  const std::vector<Rect>& Rects() const { return rects_; }
  std::vector<Rect>::const_iterator begin() const { return rects_.begin(); }
  std::vector<Rect>::const_iterator end() const { return rects_.end(); }
  int64_t Area() const;
  // The smallest rectangle holding every pixel (empty for an empty region).
  Rect Bounds() const;
  bool Contains(Point p) const;

  Region& operator+=(const Rect& r);
  Region& operator+=(const Region& o);
  Region& operator-=(const Rect& r);
  Region& operator-=(const Region& o);
  Region& operator&=(const Rect& r);
  Region Translated(Point by) const;

  friend Region operator+(Region a, const Region& b) { return a += b; }
  friend Region operator-(Region a, const Region& b) { return a -= b; }
  friend Region operator&(Region a, const Rect& b) { return a &= b; }
  friend Region operator&(const Region& a, const Region& b);
  // The same pixels, however they are cut into rectangles.
  bool SamePixels(const Region& o) const;

 private:
  std::vector<Rect> rects_;
};

}  // namespace varnok
