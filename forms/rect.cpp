/*
 * Intersects, unites and prints rectangles whose right and bottom edges are exclusive.
 */
#include "forms/rect.hpp"

#include <algorithm>
#include <ostream>

namespace forms {

Rect Rect::intersect(const Rect& o) const {
  const int l = std::max(x, o.x), t = std::max(y, o.y);
  const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
  // Rectangles that merely touch share no pixel, so r == l already gives the empty one.
  if (r <= l || b <= t) return {};
  return {l, t, r - l, b - t};
}

Rect Rect::unite(const Rect& o) const {
  // An empty rectangle must not stretch the result towards its own place.
  if (empty()) return o;
  if (o.empty()) return *this;
  const int l = std::min(x, o.x), t = std::min(y, o.y);
  const int r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
  return {l, t, r - l, b - t};
}

std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << r.w << " x " << r.h << " at (" << r.x << ", " << r.y << ")";
}

}  // namespace forms
