#pragma once
// A rectangle of pixels: left, top, width and height.
#include <iosfwd>

namespace forms {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  int right() const { return x + w; }
  int bottom() const { return y + h; }
  bool empty() const { return w <= 0 || h <= 0; }
  bool contains(int px, int py) const { return px >= x && py >= y && px < right() && py < bottom(); }
  // Whether `inner` lies wholly inside this rectangle.
  bool covers(const Rect& inner) const {
    return inner.x >= x && inner.y >= y && inner.right() <= right() && inner.bottom() <= bottom();
  }
  Rect intersect(const Rect& o) const;
  Rect unite(const Rect& o) const;  // bounding box; an empty side is ignored
  bool operator==(const Rect&) const = default;
};

// "w x h at (x, y)", for messages and the tests' output.
std::ostream& operator<<(std::ostream& os, const Rect& r);

}  // namespace forms
